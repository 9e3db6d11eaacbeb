#pragma once

#include <boost/filesystem/path.hpp>
#include <functional>
#include <future>
#include <mutex>
#include <vector>

#include "model/openings/EcoTable.hpp"

namespace tarnel {

// The opening tables "a.tsv" … "e.tsv" of the "openings" folder of the first data root that
// has one, read once, on a thread of their own, the first time a name is asked for: the
// program starts without them and a position is named as soon as they are read.
class OpeningNames {
 public:
  explicit OpeningNames(std::vector<boost::filesystem::path> roots);
  ~OpeningNames();
  OpeningNames(const OpeningNames&) = delete;
  OpeningNames& operator=(const OpeningNames&) = delete;

  // The book once read; none while it is being read, which this call starts when it has not
  // begun. whenRead, if given while the book is not read yet, is called once on the reading
  // thread when it is.
  const model::openings::EcoTable* Book(std::function<void()> whenRead = {});
  // The book, read first when it is not yet.
  const model::openings::EcoTable& WaitForBook();

 private:
  void Read(const boost::filesystem::path& folder);

  std::vector<boost::filesystem::path> Roots;
  model::openings::EcoTable Loaded;
  std::mutex Guard;
  bool Ready = false;
  std::future<void> Reading;
  std::vector<std::function<void()>> Waiting;
};

// The names from the data roots of the process-wide configuration.
OpeningNames& SharedOpeningNames();

}  // namespace tarnel
