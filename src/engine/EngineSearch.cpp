/*
 * Finds the chess engines on a machine by starting candidate programs and seeing whether they
 * complete the UCI start-up. Candidates come from two sources: executable files in the given
 * folders whose names the caller accepts, and commands read from the plugin files of the games
 * registry. Each candidate goes through CheckEngine, which runs it with a throwaway home folder
 * and records a name and options or a refusal. Programs are compared by their resolved paths
 * across both sources, so the folders, searched first, win over the registry.
 */
#include "engine/EngineSearch.hpp"

#include <unistd.h>

#include <algorithm>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/filesystem/operations.hpp>
#include <cctype>
#include <exception>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/EngineCommandLine.hpp"

namespace tarnel::engine {

// A plugin file is a few lines; anything beyond this is not read.
constexpr std::size_t kPluginFileLimit = 4096;

namespace {

// A folder made for one engine's run and removed with all it holds after it.
class ScratchHome {
 public:
  ScratchHome()
      : Folder(boost::filesystem::temp_directory_path() /
               boost::filesystem::unique_path("tarnel-engine-home-%%%%-%%%%-%%%%")) {
    boost::system::error_code error;
    // Making the inner folder makes the home folder too. An error is not reported: the check goes
    // on without the folder.
    boost::filesystem::create_directories(Folder / ".config", error);
  }
  ~ScratchHome() {
    boost::system::error_code error;
    // The form with an error code is used because an exception must not leave a destructor.
    boost::filesystem::remove_all(Folder, error);
  }
  // A copy would remove the folder while the other object still uses it.
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;

  EngineEnvironment Environment() const {
    // Both are set because programs that follow the XDG convention prefer XDG_CONFIG_HOME to HOME
    // for their settings.
    return {{"HOME", Folder.string()}, {"XDG_CONFIG_HOME", (Folder / ".config").string()}};
  }

 private:
  boost::filesystem::path Folder;
};

// The UCI engines known by their file names, strongest first; each entry lists the names
// one engine is installed under.
const std::vector<std::vector<std::string>>& KnownEngines() {
  // The position in this list is the rank that KnownEngineRank returns, so a new entry shifts all
  // those after it. Stockfish has to stay first, as its rank of 0 is also written out there.
  static const std::vector<std::vector<std::string>> kKnown = {
      {"stockfish"},  {"berserk"}, {"koivisto"}, {"ethereal", "ethereal-chess"},
      {"igel"},       {"weiss"},   {"rodent"},   {"asymptote"},
      {"laser"},      {"arasan"},  {"lc0"},      {"texel"},
      {"demolito"},   {"senpai"},  {"critter"},  {"fairy-stockfish"},
      {"daydreamer"}, {"toga2"},   {"fruit"},    {"sjaakii", "sjaak"},
      {"glaurung"},   {"hoichess"}};
  return kKnown;
}

// A bare program name becomes the path of the first folder that holds it; false when none does.
bool FindProgram(EngineCommand& command, const std::vector<boost::filesystem::path>& folders) {
  // A program given with a folder, such as "./engine", is taken as it stands, without a look at
  // whether it exists.
  if (command.program.has_parent_path()) {
    return true;
  }
  for (const boost::filesystem::path& folder : folders) {
    boost::system::error_code error;
    // The first folder that has the file wins, so the order of the folders matters, as in PATH.
    if (boost::filesystem::is_regular_file(folder / command.program, error)) {
      command.program = folder / command.program;
      return true;
    }
  }
  return false;
}

}  // namespace

EngineCheck CheckEngine(const EngineCommand& command, std::chrono::milliseconds limit) {
  EngineCheck check{command, "", "", {}};
  EngineLimits limits;
  limits.startUp = limit;
  // Declared outside the try block, so that the engine, which lives inside it, is destroyed before
  // its home folder is removed.
  const ScratchHome home;
  try {
    UCIProc engine(command, limits, home.Environment());
    engine.AwaitStartUp();
    if (engine.HasStarted()) {
      check.name = engine.GetEngineId();
      check.options = engine.GetOptions();
    } else {
      check.refusal = engine.GetFailure();
    }
  } catch (const std::exception& error) {
    // A start that throws becomes a refusal like any other, so one bad program does not end a
    // search through many.
    check.refusal = error.what();
  }
  return check;
}

std::string RefusalSentence(const EngineCheck& check) {
  if (check.refusal.empty()) {
    return "";
  }
  // A failure of the start itself is a sentence of its own that names the program.
  const bool ownSentence = std::isupper(static_cast<unsigned char>(check.refusal.front())) != 0;
  // "is not a UCI engine" gets the program's path in front, while a text that begins with a
  // capital is used alone; both get the full stop here.
  return (ownSentence ? check.refusal : check.command.program.string() + " " + check.refusal) + ".";
}

std::vector<boost::filesystem::path> EngineFolders(const std::string& path) {
  std::vector<boost::filesystem::path> folders;
  std::size_t start = 0;
  // Each turn takes the piece before a colon; the piece after the last colon is added below the
  // loop. "/usr/bin::/bin" ends up as /usr/bin, /bin and /usr/games.
  for (std::size_t end; (end = path.find(':', start)) != std::string::npos; start = end + 1) {
    folders.emplace_back(path.substr(start, end - start));
  }
  folders.emplace_back(path.substr(start));
  folders.emplace_back("/usr/games");
  // An empty piece in PATH traditionally means the current folder; dropping it keeps that folder
  // out of the search.
  folders.erase(std::remove(folders.begin(), folders.end(), boost::filesystem::path()),
                folders.end());
  return folders;
}

std::optional<std::size_t> KnownEngineRank(const std::string& fileName) {
  // Only names that begin with the word match here: "fairy-stockfish" goes on to the list and gets
  // its own rank, 15.
  if (fileName.rfind("stockfish", 0) == 0) {  // stockfish_16, stockfish-avx2...
    return 0;
  }
  const auto& known = KnownEngines();
  for (std::size_t rank = 0; rank < known.size(); ++rank) {
    if (std::find(known[rank].begin(), known[rank].end(), fileName) != known[rank].end()) {
      return rank;
    }
  }
  return std::nullopt;
}

bool IsKnownEngineName(const std::string& fileName) {
  return KnownEngineRank(fileName).has_value();
}

std::optional<EngineCommand> RegisteredEngine(const std::string& text,
                                              const std::vector<boost::filesystem::path>& folders) {
  std::vector<std::string> lines;
  boost::split(lines, text, boost::is_any_of("\n"));
  for (std::string& line : lines) {
    boost::trim(line);
  }
  lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
  if (lines.size() < 2 || lines[0].rfind("plugin spec", 0) != 0) {
    return std::nullopt;
  }
  std::size_t next = 1;
  boost::filesystem::path folder;
  if (lines[next].rfind("cd ", 0) == 0) {
    folder = boost::trim_copy(lines[next].substr(3));
    ++next;
  }
  // A file that ends after its "cd" line has no command to read.
  if (next >= lines.size()) {
    return std::nullopt;
  }
  std::string refusal;
  auto command = CommandFromLine(lines[next], folder.string(), refusal);
  // Without a list of games the engine plays chess.
  const std::string games = next + 1 < lines.size() ? "," + lines[next + 1] + "," : ",chess,";
  // The command is tested first, since FindProgram changes it in place and needs one to be there.
  if (!command || games.find(",chess,") == std::string::npos || !FindProgram(*command, folders)) {
    return std::nullopt;
  }
  return command;
}

std::vector<boost::filesystem::path> RegistryFolders() {
  return {"/usr/share/games/plugins/uci", "/usr/share/games/plugins/xboard"};
}

std::vector<EngineCommand> RegisteredEngines(const std::vector<boost::filesystem::path>& registry,
                                             const std::vector<boost::filesystem::path>& folders) {
  std::vector<EngineCommand> engines;
  for (const boost::filesystem::path& folder : registry) {
    boost::system::error_code error;
    std::vector<boost::filesystem::path> files;
    // A registry folder that cannot be opened sets the error and is passed over, leaving the other
    // folders to be read.
    for (boost::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      if (entry->path().extension() == ".eng") {
        files.push_back(entry->path());
      }
    }
    // A directory is listed in no fixed order; sorting gives the same list on each run.
    std::sort(files.begin(), files.end());
    for (const boost::filesystem::path& file : files) {
      std::ifstream stream(file.string());
      const std::string text((std::istreambuf_iterator<char>(stream)),
                             std::istreambuf_iterator<char>());
      // Text beyond the limit is cut off before parsing. A file that cannot be read gives an empty
      // text, which RegisteredEngine turns down.
      if (auto command = RegisteredEngine(text.substr(0, kPluginFileLimit), folders)) {
        engines.push_back(std::move(*command));
      }
    }
  }
  return engines;
}

std::vector<EngineCheck> FindEngines(const std::vector<boost::filesystem::path>& folders,
                                     std::chrono::milliseconds limit,
                                     const std::function<bool(const std::string&)>& isAsked,
                                     const std::vector<EngineCommand>& registered) {
  std::vector<EngineCheck> checks;
  // The resolved paths of the programs already met, shared by both loops below.
  std::set<boost::filesystem::path> asked;
  for (const boost::filesystem::path& folder : folders) {
    boost::system::error_code error;
    std::vector<boost::filesystem::path> programs;
    for (boost::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      const boost::filesystem::path program = entry->path();
      // The name is tested first, so files the caller does not want are not examined further. The
      // test for a regular file is needed beside X_OK, because folders usually carry execute
      // permission too.
      if (isAsked(program.filename().string()) &&
          boost::filesystem::is_regular_file(program, error) &&
          ::access(program.c_str(), X_OK) == 0) {
        programs.push_back(program);
      }
    }
    std::sort(programs.begin(), programs.end());
    for (const boost::filesystem::path& program : programs) {
      // Resolving links makes two names of one file equal, so it is started once and listed under
      // the path met first.
      if (asked.insert(boost::filesystem::canonical(program, error)).second) {
        checks.push_back(CheckEngine(EngineCommand{program, {}, {}}, limit));
      }
    }
  }
  for (const EngineCommand& command : registered) {
    boost::system::error_code error;
    // Only the program counts here, not its arguments: one already asked from a folder is not
    // asked again with its registered arguments.
    if (asked.insert(boost::filesystem::canonical(command.program, error)).second) {
      checks.push_back(CheckEngine(command, limit));
    }
  }
  return checks;
}

}  // namespace tarnel::engine
