/*
 * Makes and removes a temporary directory, and writes and reads whole files in binary mode, so
 * that no line end is changed on the way.
 */
#include "support/TempDirectory.hpp"

#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <iterator>

namespace fs = boost::filesystem;

namespace tarnel::test {

TempDirectory::TempDirectory()
    : Root(fs::temp_directory_path() / fs::unique_path("tarnel-test-%%%%-%%%%-%%%%")) {
  fs::create_directories(Root);
}

TempDirectory::~TempDirectory() {
  // With an error code the removal does not throw when it fails; an exception leaving a destructor
  // would end the program.
  boost::system::error_code ignored;
  fs::remove_all(Root, ignored);
}

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file.string(), std::ios::binary) << text;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file.string(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tarnel::test
