#include "tools/openings/OpeningNames.hpp"

#include <boost/filesystem/operations.hpp>
#include <boost/log/trivial.hpp>
#include <fstream>
#include <sstream>

#include "tools/TarnelInstance.hpp"

namespace tarnel {

namespace fs = boost::filesystem;

namespace {

constexpr const char* kTables[] = {"a.tsv", "b.tsv", "c.tsv", "d.tsv", "e.tsv"};

std::string FileText(const fs::path& path) {
  std::ifstream in(path.string(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

OpeningNames::OpeningNames(std::vector<fs::path> roots) : Roots(std::move(roots)) {}

OpeningNames::~OpeningNames() {
  if (Reading.valid()) {
    Reading.wait();
  }
}

const model::openings::OpeningBook* OpeningNames::Book(std::function<void()> whenRead) {
  std::lock_guard<std::mutex> lock(Guard);
  if (Ready) {
    return &Loaded;
  }
  if (whenRead) {
    Waiting.push_back(std::move(whenRead));
  }
  if (!Reading.valid()) {
    Reading = std::async(std::launch::async, [this] { Read(); });
  }
  return nullptr;
}

const model::openings::OpeningBook& OpeningNames::WaitForBook() {
  if (const auto* book = Book()) {
    return *book;
  }
  Reading.wait();
  return Loaded;
}

void OpeningNames::Read() {
  boost::system::error_code error;
  for (const fs::path& root : Roots) {
    const fs::path folder = root / "openings";
    if (!fs::is_directory(folder, error)) {
      continue;
    }
    for (const char* table : kTables) {
      Loaded.AddTable(FileText(folder / table));
    }
    break;
  }
  if (Loaded.Size() == 0) {
    BOOST_LOG_TRIVIAL(warning) << "No opening names were found in the data roots; positions "
                                  "are shown without them.";
  }
  std::vector<std::function<void()>> waiting;
  {
    std::lock_guard<std::mutex> lock(Guard);
    Ready = true;
    waiting.swap(Waiting);
  }
  for (const auto& tell : waiting) {
    tell();
  }
}

OpeningNames& SharedOpeningNames() {
  static OpeningNames names(TarnelInstance::GetConfigManager().GetRoots());
  return names;
}

}  // namespace tarnel
