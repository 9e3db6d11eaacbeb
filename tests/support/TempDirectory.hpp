#pragma once

#include <boost/filesystem/path.hpp>
#include <string>

namespace tarnel::test {

// A fresh directory under the system's temporary directory, removed with all it holds when
// the object ends.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const boost::filesystem::path& Path() const { return Root; }

 private:
  boost::filesystem::path Root;
};

// Writes text to file, creating the directories above it.
void WriteFile(const boost::filesystem::path& file, const std::string& text);
// The whole file; empty when it cannot be read.
std::string ReadFile(const boost::filesystem::path& file);

}  // namespace tarnel::test
