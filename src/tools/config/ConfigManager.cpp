#include "tools/config/ConfigManager.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <cstdlib>
#include <locale>
#include <stdexcept>

#include "tools/config/Configurable.hpp"

namespace fs = boost::filesystem;
namespace pt = boost::property_tree;

namespace tarnel {

fs::path HomeDirectory(const char* homeVariable, const passwd* account) {
  if (homeVariable != nullptr && *homeVariable != '\0') {
    return homeVariable;
  }
  if (account != nullptr && account->pw_dir != nullptr && *account->pw_dir != '\0') {
    return account->pw_dir;
  }
  throw std::runtime_error(
      "Cannot find the home directory: HOME is not set and the password database has no "
      "home directory for this user.");
}

ConfigManager::ConfigManager()
    : UserRoot(HomeDirectory(std::getenv("HOME"), getpwuid(getuid())) / ".tarnel"),
      ConfigFile(UserRoot / "config.json"),
      Roots{UserRoot, "/usr/share/tarnel", "/usr/local/share/tarnel", "assets"} {
  CreateUserDirectories();
  ReadConfiguration();
}

void ConfigManager::CreateUserDirectories() {
  for (const fs::path& directory :
       {UserRoot, UserRoot / "pieces", UserRoot / "boards", UserRoot / "logs"}) {
    fs::create_directory(directory);
  }
}

// "config.json" in the user directory wins; otherwise the first root that holds a file
// "config" gives the defaults. Files of several roots are never merged.
void ConfigManager::ReadConfiguration() {
  if (fs::exists(ConfigFile)) {
    pt::read_json(ConfigFile.string(), Configuration, std::locale());
    return;
  }
  for (const fs::path& root : Roots) {
    const fs::path defaults = root / ConfigFile.stem();
    if (fs::exists(defaults)) {
      pt::read_json(defaults.string(), Configuration, std::locale());
      return;
    }
  }
}

void ConfigManager::AddModule(Configurable* module) { Modules.push_back(module); }

void ConfigManager::RemoveModule(Configurable* module) {
  Modules.erase(std::remove(Modules.begin(), Modules.end(), module), Modules.end());
}

void ConfigManager::Configure() {
  for (Configurable* module : Modules) {
    const auto moduleSettings = Configuration.get_child_optional(module->GetName());
    if (moduleSettings) {
      module->SetSettings(*moduleSettings);
      module->Configure();
    }
  }
}

void ConfigManager::Save() {
  for (Configurable* module : Modules) {
    Configuration.put_child(module->GetName(), module->GetSettings());
  }
  pt::write_json(ConfigFile.string(), Configuration, std::locale(), true);
}

std::vector<std::string> ConfigManager::ListPiecesThemes() { return ListThemes("pieces"); }

std::vector<std::string> ConfigManager::ListBoardThemes() { return ListThemes("boards"); }

std::vector<std::string> ConfigManager::ListThemes(const std::string& kind) {
  std::vector<std::string> themes;
  for (const fs::path& root : Roots) {
    const fs::path directory = root / kind;
    if (!fs::exists(directory)) {
      continue;
    }
    for (const fs::directory_entry& node : fs::directory_iterator(directory)) {
      themes.push_back(node.path().string());
    }
  }
  return themes;
}

fs::path ConfigManager::GetLogPath() { return UserRoot / "logs"; }

const std::vector<fs::path>& ConfigManager::GetRoots() const { return Roots; }

}  // namespace tarnel
