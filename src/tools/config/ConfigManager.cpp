#include "tools/config/ConfigManager.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "base/AtomicFile.hpp"
#include "base/FolderLock.hpp"
#include "base/log.hpp"
#include "tools/config/Configurable.hpp"
#include "tools/config/OldHome.hpp"

namespace fs = boost::filesystem;
namespace pt = boost::property_tree;

namespace tarnel {

namespace {

[[noreturn]] void RefuseFile(const fs::path& file, const std::string& reason) {
  throw pt::json_parser_error(reason, file.string(), 0);
}

// The deepest nesting of objects and arrays in a JSON text; brackets inside strings do not
// count.
int NestingDepth(const std::string& text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t n = 0; n < text.size(); ++n) {
    const char c = text[n];
    if (inString) {
      if (c == '\\') {
        ++n;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

std::string ReadConfigText(const fs::path& file) {
  boost::system::error_code error;
  if (!fs::is_regular_file(file, error)) {
    RefuseFile(file, "it is not a regular file");
  }
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) {
    RefuseFile(file, "its size cannot be read (" + error.message() + ")");
  }
  if (size > CONFIG_MAX_BYTES) {
    RefuseFile(file, "it is " + std::to_string(size) + " bytes long, more than the limit of " +
                         std::to_string(CONFIG_MAX_BYTES) + " bytes");
  }
  std::ifstream in(file.string(), std::ios::binary);
  std::string text;
  if (in) {
    text.resize(size);
    in.read(text.data(), static_cast<std::streamsize>(size));
  }
  if (!in) {
    RefuseFile(file, "it cannot be read");
  }
  return text;
}

// Reads a JSON file into tree, or raises a json_parser_error that names the file.
void ReadJsonFile(const fs::path& file, pt::ptree& tree) {
  const std::string text = ReadConfigText(file);
  const int depth = NestingDepth(text);
  if (depth > CONFIG_MAX_DEPTH) {
    RefuseFile(file, "its objects and arrays are nested " + std::to_string(depth) +
                         " levels deep, more than the limit of " +
                         std::to_string(CONFIG_MAX_DEPTH));
  }
  std::istringstream in(text);
  try {
    pt::read_json(in, tree);
  } catch (const pt::json_parser_error& error) {
    throw pt::json_parser_error(error.message(), file.string(), error.line());
  }
}

bool IsArray(const pt::ptree& node) {
  return std::any_of(node.begin(), node.end(),
                     [](const pt::ptree::value_type& child) { return child.first.empty(); });
}

// Writes into target what changed from before to after, key by key: nodes that did not
// change, and nodes of target that after does not hold, stay as target has them (another
// window may have written them). An array is replaced whole.
void ApplyChanges(pt::ptree& target, const pt::ptree* before, const pt::ptree& after) {
  if (before != nullptr && *before == after) {
    return;
  }
  // An array is replaced whole, also by an emptied one.
  if (IsArray(after) || (before != nullptr && IsArray(*before))) {
    target = after;
    return;
  }
  if (after.empty()) {
    target.put_value(after.data());
    return;
  }
  for (const auto& [key, child] : after) {
    const pt::ptree* old = nullptr;
    if (before != nullptr) {
      const auto found = before->find(key);
      old = found == before->not_found() ? nullptr : &found->second;
    }
    if (old != nullptr && *old == child) {
      continue;
    }
    const auto found = target.find(key);
    pt::ptree& node =
        found == target.not_found() ? target.push_back({key, pt::ptree()})->second : found->second;
    ApplyChanges(node, old, child);
  }
}

// The JSON writer passes bytes that are not UTF-8 on as they are, and its reader then
// refuses the file: nothing is written that would not read back.
std::optional<std::string> ReadBackProblem(const std::string& text) {
  std::istringstream in(text);
  pt::ptree tree;
  try {
    pt::read_json(in, tree);
  } catch (const pt::json_parser_error& error) {
    return "what would be written could not be read back (" + error.message() + ")";
  }
  return std::nullopt;
}

std::string CannotWriteFolder(const fs::path& folder, const std::string& reason) {
  return "Tarnel cannot write to the folder \"" + folder.string() + "\" (" + reason +
         "): it runs with its default settings and keeps none.";
}

}  // namespace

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

std::vector<fs::path> DataRoots(const fs::path& userRoot, const fs::path& executable) {
  const std::vector<fs::path> fixed{"/usr/share/tarnel", "/usr/local/share/tarnel", "assets"};
  std::vector<fs::path> roots{userRoot};
  if (executable.is_absolute()) {
    const fs::path installed =
        (executable.parent_path().parent_path() / "share" / "tarnel").lexically_normal();
    if (std::find(fixed.begin(), fixed.end(), installed) == fixed.end()) {
      roots.push_back(installed);
    }
  }
  roots.insert(roots.end(), fixed.begin(), fixed.end());
  return roots;
}

namespace {

// The running program's own file; empty when the system does not tell.
fs::path RunningExecutable() {
  boost::system::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable;
}

}  // namespace

ConfigManager::ConfigManager()
    : ConfigManager(HomeDirectory(std::getenv("HOME"), getpwuid(getuid())), CurrentXdgFolders()) {}

ConfigManager::ConfigManager(const fs::path& home, const XdgFolders& folders)
    : Folders(folders),
      ConfigFile(Folders.Config / "config.json"),
      Roots(DataRoots(Folders.Data, RunningExecutable())) {
  if (const auto moved = MoveOldHome(home / ".tarnel", Folders)) {
    Tell(*moved);
  }
  CreateUserDirectories();
  ReadConfiguration();
}

// A folder that cannot be made or written leaves the program on its defaults, told once.
void ConfigManager::CreateUserDirectories() {
  for (const fs::path& directory :
       {Folders.Config, Folders.Data / "pieces", Folders.Data / "boards", Folders.State / "logs"}) {
    boost::system::error_code error;
    fs::create_directories(directory, error);
    if (error) {
      Tell(CannotWriteFolder(directory, error.message()));
      return;
    }
  }
  for (const fs::path& folder : {Folders.Config, Folders.State}) {
    if (::access(folder.c_str(), W_OK) != 0) {
      Tell(CannotWriteFolder(folder, std::strerror(errno)));
      return;
    }
  }
}

// "config.json" in the user directory wins; otherwise the first root that holds a file
// "config" gives the defaults. Files of several roots are never merged.
void ConfigManager::ReadConfiguration() {
  boost::system::error_code error;
  if (fs::exists(ConfigFile, error)) {
    ReadJsonFile(ConfigFile, Configuration);
    return;
  }
  for (const fs::path& root : Roots) {
    const fs::path defaults = root / ConfigFile.stem();
    if (fs::exists(defaults, error)) {
      ReadJsonFile(defaults, Configuration);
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

// What the file holds now is the base, so that what was written into it since the start
// (by hand, or by another window on the same home) is kept too: only what this window's
// modules changed since the file was read or last saved is written on top of it. A file
// that has become unreadable is left alone rather than overwritten.
std::optional<std::string> ConfigManager::Save() {
  // Windows saving at once each build on the file the other wrote.
  const FolderLock lock(Folders.Config);
  pt::ptree tree = Configuration;
  std::optional<std::string> problem;
  boost::system::error_code unreadable;  // a file that cannot be looked at is not read
  if (fs::exists(ConfigFile, unreadable)) {
    try {
      tree.clear();
      ReadJsonFile(ConfigFile, tree);
    } catch (const pt::json_parser_error& error) {
      problem = "it cannot be read (" + error.message() + ")";
    }
  }
  if (!problem) {
    for (Configurable* module : Modules) {
      const std::string name = module->GetName();
      const auto before = Configuration.get_child_optional(name);
      const pt::ptree after = module->GetSettings();
      if (before && *before == after) {
        continue;
      }
      if (!tree.get_child_optional(name)) {
        tree.put_child(name, pt::ptree());
      }
      ApplyChanges(tree.get_child(name), before ? &*before : nullptr, after);
    }
    std::ostringstream text;
    pt::write_json(text, tree, true);
    problem = ReadBackProblem(text.str());
    if (!problem) {
      AtomicFile file(ConfigFile.string());
      file.Write(text.str());
      problem = file.Commit();
    }
  }
  if (problem) {
    const std::string sentence =
        "The settings cannot be saved to \"" + ConfigFile.string() + "\": " + *problem + ".";
    BOOST_LOG_TRIVIAL(error) << sentence;
    return sentence;
  }
  Configuration = tree;
  return std::nullopt;
}

std::vector<std::string> ConfigManager::ListPiecesThemes(std::size_t room) {
  return ListThemes("pieces", room);
}

std::vector<std::string> ConfigManager::ListBoardThemes(std::size_t room) {
  return ListThemes("boards", room);
}

namespace {

// Names in the order a person looks for them: without regard to ASCII case, numbers by
// their value ("board9" before "board10", every run of digits padded to one width), then
// byte by byte.
std::pair<std::string, std::string> SortKey(const fs::path& entry) {
  constexpr std::size_t NUMBER_WIDTH = 20;
  const std::string name = entry.filename().string();
  std::string key;
  for (std::size_t n = 0; n < name.size();) {
    const std::size_t digits = name.find_first_not_of("0123456789", n);
    const std::size_t length = (digits == std::string::npos ? name.size() : digits) - n;
    if (length > 0) {
      key +=
          std::string(NUMBER_WIDTH - std::min(length, NUMBER_WIDTH), '0') + name.substr(n, length);
      n += length;
      continue;
    }
    const char c = name[n++];
    key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return {key, name};
}

}  // namespace

std::vector<std::string> ConfigManager::ListThemes(const std::string& kind, std::size_t room) {
  std::vector<std::vector<fs::path>> byRoot;
  for (const fs::path& root : Roots) {
    std::vector<fs::path>& entries = byRoot.emplace_back();
    const fs::path directory = root / kind;
    boost::system::error_code error;
    if (!fs::exists(directory, error)) {
      continue;
    }
    for (fs::directory_iterator node(directory, error), end; !error && node != end;
         node.increment(error)) {
      if (node->path().extension() != ".LICENSE") {  // the licence kept beside a sheet
        entries.push_back(node->path());
      }
    }
    if (error) {
      entries.clear();
      if (UnreadableThemeFolders.insert(directory.string()).second) {
        Tell("The themes in \"" + directory.string() + "\" cannot be read (" + error.message() +
             "): they are left out.");
      }
      continue;
    }
    std::sort(entries.begin(), entries.end(),
              [](const fs::path& a, const fs::path& b) { return SortKey(a) < SortKey(b); });
  }
  for (std::size_t n = byRoot.size(); n-- > 0;) {
    std::vector<fs::path>& entries = byRoot[n];
    if (entries.size() > room) {
      BOOST_LOG_TRIVIAL(warning) << entries.size() - room << " of the " << entries.size()
                                 << " entries of " << Roots[n] / kind
                                 << " are left out of the theme menu: it has no more room.";
      entries.resize(room);
    }
    room -= entries.size();
  }
  std::vector<std::string> themes;
  for (const std::vector<fs::path>& entries : byRoot) {
    for (const fs::path& entry : entries) {
      themes.push_back(entry.string());
    }
  }
  return themes;
}

void ConfigManager::Tell(const std::string& sentence) {
  BOOST_LOG_TRIVIAL(warning) << sentence;
  Notices.push_back(sentence);
}

std::vector<std::string> ConfigManager::TakeNotices() { return std::exchange(Notices, {}); }

fs::path ConfigManager::GetLogPath() { return Folders.State / "logs"; }

const fs::path& ConfigManager::GetConfigFile() const { return ConfigFile; }

const fs::path& ConfigManager::GetStateFolder() const { return Folders.State; }

const std::vector<fs::path>& ConfigManager::GetRoots() const { return Roots; }

}  // namespace tarnel
