#pragma once

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/SourceDirectory.hpp"
#include "support/TempDirectory.hpp"

namespace tarnel::test {

// A fresh working directory for one test, holding a link to the repository's "assets" (the
// default skin is read from there) and nothing else: no "./engine" unless the test writes
// one. The first one also points HOME at a directory of its own for the rest of the
// process, without the XDG variables, so that the process-wide configuration manager keeps
// out of the real home.
class WorkDirectory {
 public:
  WorkDirectory() : Previous(boost::filesystem::current_path()) {
    static const TempDirectory home;
    setenv("HOME", home.Path().c_str(), 1);
    for (const char* variable :
         {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
      unsetenv(variable);
    }
    boost::filesystem::create_directory_symlink(SourceDirectory() / "assets", Path("assets"));
    boost::filesystem::current_path(Root.Path());
  }

  ~WorkDirectory() { boost::filesystem::current_path(Previous); }

  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  // Writes an executable file.
  boost::filesystem::path WriteScript(const std::string& name, const std::string& text) const {
    const auto file = WriteFile(name, text);
    boost::filesystem::permissions(file, boost::filesystem::owner_all);
    return file;
  }

  boost::filesystem::path WriteFile(const std::string& name, const std::string& text) const {
    test::WriteFile(Path(name), text);
    return Path(name);
  }

  std::string ReadFile(const std::string& name) const { return test::ReadFile(Path(name)); }

  boost::filesystem::path Path(const std::string& name) const { return Root.Path() / name; }

 private:
  TempDirectory Root;
  boost::filesystem::path Previous;
};

}  // namespace tarnel::test
