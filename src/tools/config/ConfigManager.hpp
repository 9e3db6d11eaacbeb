#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/config/XdgFolders.hpp"

struct passwd;

namespace tarnel {

class Configurable;

// A configuration file is refused before it is parsed when it is longer or nested deeper
// than this: the JSON reader recurses once per level and would overflow the stack.
constexpr std::uintmax_t CONFIG_MAX_BYTES = 1 << 20;
constexpr int CONFIG_MAX_DEPTH = 64;

// Where tarnel keeps and finds its files: the configuration file "config.json" in the
// configuration folder, the user's own themes in the "pieces" and "boards" directories of the
// data folder, the logs ("logs") and the games in progress in the state folder, and the data
// roots that hold the piece and board themes. A folder that cannot be made or written, or a
// theme folder that cannot be read, is passed over and told once (TakeNotices); errors of the
// JSON parser reach the caller.
class ConfigManager {
 public:
  // The XDG folders of the home directory and the environment as they are now.
  ConfigManager();
  // First moves the folder ~/.tarnel of earlier versions into the given folders (told once,
  // TakeNotices), then creates the user directories, with their parents, and reads
  // "config.json", or else the first "config" found in the data roots. A file that cannot be
  // read, is not JSON or passes a limit above raises a json_parser_error naming it.
  ConfigManager(const boost::filesystem::path& home, const XdgFolders& folders);
  ConfigManager(const ConfigManager&) = default;
  ConfigManager& operator=(const ConfigManager&) = default;

  // The module is not owned and must outlive every later Configure and Save, or be
  // removed before it ends.
  void AddModule(Configurable* module);
  void RemoveModule(Configurable* module);
  // Hands every module that has a block in the configuration its settings.
  void Configure();
  // Writes every module's settings into "config.json", keeping every block and key of the
  // file that no module holds. The file is replaced at once (a temporary file, then a
  // rename), so it is never left half written. Gives the sentence that says why the file
  // could not be written (also logged), or nothing when it was.
  std::optional<std::string> Save();

  // The entries of the "pieces" (or "boards") directory of each data root: roots in order,
  // entries sorted by name within each root. At most room entries: when there are more, the
  // roots at the end of the list are served first, so the user's own themes give way before
  // the bundled ones; what is left out is logged.
  std::vector<std::string> ListPiecesThemes(
      std::size_t room = std::numeric_limits<std::size_t>::max());
  std::vector<std::string> ListBoardThemes(
      std::size_t room = std::numeric_limits<std::size_t>::max());

  // The sentences of what could not be done, each once, since the last call: a user folder
  // that cannot be written (the program then runs on its defaults), a theme folder that
  // cannot be read (its themes are left out); and that the files of ~/.tarnel were moved.
  // They are logged too.
  std::vector<std::string> TakeNotices();

  boost::filesystem::path GetLogPath();
  const boost::filesystem::path& GetConfigFile() const;
  // The folder the game in progress is kept in.
  const boost::filesystem::path& GetStateFolder() const;
  const std::vector<boost::filesystem::path>& GetRoots() const;

 private:
  std::vector<std::string> ListThemes(const std::string& kind, std::size_t room);
  void CreateUserDirectories();
  void ReadConfiguration();
  void Tell(const std::string& sentence);

  XdgFolders Folders;
  boost::filesystem::path ConfigFile;
  std::vector<boost::filesystem::path> Roots;
  std::vector<Configurable*> Modules;
  boost::property_tree::ptree Configuration;
  std::vector<std::string> Notices;
  std::set<std::string> UnreadableThemeFolders;
};

// The data roots, in the order themes and default files are looked for: the user's data
// folder, the installation the executable belongs to (<bin>/../share/tarnel, left out
// when it is one of the fixed roots), the two system directories and "assets" in the
// working directory.
std::vector<boost::filesystem::path> DataRoots(const boost::filesystem::path& userRoot,
                                               const boost::filesystem::path& executable);

// The home directory: the value of HOME, or when HOME is unset or empty the account's
// directory from the password database. Throws std::runtime_error when neither gives one.
boost::filesystem::path HomeDirectory(const char* homeVariable, const passwd* account);

}  // namespace tarnel
