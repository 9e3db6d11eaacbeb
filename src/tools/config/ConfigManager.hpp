#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/property_tree/ptree.hpp>
#include <string>
#include <vector>

struct passwd;

namespace tarnel {

class Configurable;

// Where tarnel keeps and finds its files: the user directory ~/.tarnel with its "pieces",
// "boards" and "logs" directories, the configuration file in it, and the data roots that
// hold the piece and board themes. Errors of the file system and of the JSON parser are
// not caught here: they reach the caller.
class ConfigManager {
 public:
  // Creates the user directories and reads "config.json", or else the first "config"
  // found in the data roots.
  ConfigManager();
  ConfigManager(const ConfigManager&) = default;
  ConfigManager& operator=(const ConfigManager&) = default;

  // The module is not owned and must outlive every later Configure and Save.
  void AddModule(Configurable* module);
  // For a module that ends before the manager.
  void RemoveModule(Configurable* module);
  // Hands every module that has a block in the configuration its settings.
  void Configure();
  // Stores every module's settings in the configuration and writes it to "config.json".
  void Save();

  // Every entry of the "pieces" (or "boards") directory of each data root, in root order.
  std::vector<std::string> ListPiecesThemes();
  std::vector<std::string> ListBoardThemes();

  boost::filesystem::path GetLogPath();
  const std::vector<boost::filesystem::path>& GetRoots() const;

 private:
  std::vector<std::string> ListThemes(const std::string& kind);
  void CreateUserDirectories();
  void ReadConfiguration();

  boost::filesystem::path UserRoot;
  boost::filesystem::path ConfigFile;
  std::vector<boost::filesystem::path> Roots;
  std::vector<Configurable*> Modules;
  boost::property_tree::ptree Configuration;
};

// The home directory: the value of HOME, or when HOME is unset or empty the account's
// directory from the password database. Throws std::runtime_error when neither gives one.
boost::filesystem::path HomeDirectory(const char* homeVariable, const passwd* account);

}  // namespace tarnel
