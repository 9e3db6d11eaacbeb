#include "engine/EngineSearch.hpp"

#include <unistd.h>

#include <algorithm>
#include <boost/filesystem/operations.hpp>
#include <cctype>
#include <exception>
#include <set>

namespace tarnel::engine {

EngineCheck CheckEngine(const EngineCommand& command, std::chrono::milliseconds limit) {
  EngineCheck check{command, "", "", {}};
  EngineLimits limits;
  limits.startUp = limit;
  try {
    UCIProc engine(command, limits);
    engine.AwaitStartUp();
    if (engine.HasStarted()) {
      check.name = engine.GetEngineId();
      check.options = engine.GetAnnouncedOptions();
    } else {
      check.refusal = engine.GetFailure();
    }
  } catch (const std::exception& error) {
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
  return (ownSentence ? check.refusal : check.command.program.string() + " " + check.refusal) + ".";
}

std::vector<boost::filesystem::path> EngineFolders(const std::string& path) {
  std::vector<boost::filesystem::path> folders;
  std::size_t start = 0;
  for (std::size_t end; (end = path.find(':', start)) != std::string::npos; start = end + 1) {
    folders.emplace_back(path.substr(start, end - start));
  }
  folders.emplace_back(path.substr(start));
  folders.emplace_back("/usr/games");
  folders.erase(std::remove(folders.begin(), folders.end(), boost::filesystem::path()),
                folders.end());
  return folders;
}

bool IsKnownEngineName(const std::string& fileName) {
  static const std::set<std::string> kKnown = {
      "stockfish", "fairy-stockfish", "toga2",    "fruit",    "glaurung",
      "sjaakii",   "sjaak",           "ethereal", "lc0",      "rodent",
      "asymptote", "berserk",         "koivisto", "igel",     "weiss",
      "arasan",    "laser",           "texel",    "demolito", "senpai",
      "critter",   "daydreamer",      "hoichess"};
  return kKnown.count(fileName) > 0 || fileName.rfind("stockfish", 0) == 0;
}

std::vector<EngineCheck> FindEngines(const std::vector<boost::filesystem::path>& folders,
                                     std::chrono::milliseconds limit,
                                     const std::function<bool(const std::string&)>& isAsked) {
  std::vector<EngineCheck> checks;
  std::set<boost::filesystem::path> asked;
  for (const boost::filesystem::path& folder : folders) {
    boost::system::error_code error;
    std::vector<boost::filesystem::path> programs;
    for (boost::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
      const boost::filesystem::path program = entry->path();
      if (isAsked(program.filename().string()) &&
          boost::filesystem::is_regular_file(program, error) &&
          ::access(program.c_str(), X_OK) == 0) {
        programs.push_back(program);
      }
    }
    std::sort(programs.begin(), programs.end());
    for (const boost::filesystem::path& program : programs) {
      if (asked.insert(boost::filesystem::canonical(program, error)).second) {
        checks.push_back(CheckEngine(EngineCommand{program, {}, {}}, limit));
      }
    }
  }
  return checks;
}

}  // namespace tarnel::engine
