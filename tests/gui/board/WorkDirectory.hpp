#pragma once

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace tarnel::test {

// A fresh working directory for one test, holding a link to the repository's "assets" (the
// default skin is read from there) and nothing else: no "./engine" unless the test writes
// one. The first one also points HOME at a directory of its own for the rest of the
// process, so that the process-wide configuration manager keeps out of the real home.
class WorkDirectory {
 public:
  WorkDirectory() : Root(NewTempDirectory()), Previous(boost::filesystem::current_path()) {
    static const boost::filesystem::path home = NewTempDirectory();
    setenv("HOME", home.c_str(), 1);
    // The environment may name another checkout; the build's own is the default.
    const char* source = std::getenv("TARNEL_SOURCE_DIR");
    if (source == nullptr) {
      source = TARNEL_SOURCE_DIR;
    }
    boost::filesystem::create_directory_symlink(boost::filesystem::path(source) / "assets",
                                                Root / "assets");
    boost::filesystem::current_path(Root);
  }

  ~WorkDirectory() {
    boost::filesystem::current_path(Previous);
    boost::system::error_code ignored;
    boost::filesystem::remove_all(Root, ignored);
  }

  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  // Writes an executable file.
  boost::filesystem::path WriteScript(const std::string& name, const std::string& text) const {
    const auto file = WriteFile(name, text);
    boost::filesystem::permissions(file, boost::filesystem::owner_all);
    return file;
  }

  boost::filesystem::path WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name).string()) << text;
    return Path(name);
  }

  std::string ReadFile(const std::string& name) const {
    std::ifstream in(Path(name).string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  boost::filesystem::path Path(const std::string& name) const { return Root / name; }

 private:
  static boost::filesystem::path NewTempDirectory() {
    const auto directory = boost::filesystem::temp_directory_path() /
                           boost::filesystem::unique_path("tarnel-board-%%%%-%%%%-%%%%");
    boost::filesystem::create_directory(directory);
    return directory;
  }

  boost::filesystem::path Root;
  boost::filesystem::path Previous;
};

}  // namespace tarnel::test
