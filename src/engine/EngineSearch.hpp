#pragma once

#include <boost/filesystem/path.hpp>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/UCIProc.hpp"

namespace tarnel::engine {

// How long a program may take to answer "uci" when the engines are looked for.
inline constexpr std::chrono::seconds kDiscoveryLimit{5};

// A program asked whether it is a UCI engine: its name ("id name") when it is one, or else
// why not, as the start-up failures say it ("is not a UCI engine: it answered 'Chess'").
struct EngineCheck {
  EngineCommand command;
  std::string name;
  std::string refusal;
  std::vector<EngineOption> options;  // those an engine announced
};

// Why the program is refused, as a sentence that names it ("/bin/cat is not a UCI engine:
// it answered 'uci'."); empty for an engine.
std::string RefusalSentence(const EngineCheck& check);

// Starts the program, waits for the start-up exchange within the limit, and ends it.
EngineCheck CheckEngine(const EngineCommand& command, std::chrono::milliseconds limit);

// The folders engines are looked for in: those of the PATH text, then /usr/games.
std::vector<boost::filesystem::path> EngineFolders(const std::string& path);

// Whether the program's file name is that of a UCI engine Debian ships ("stockfish",
// "toga2", "fairy-stockfish"...). Only those are asked when the machine's engines are
// looked for: asking every program of PATH would run any of them, windows and all.
bool IsKnownEngineName(const std::string& fileName);

// Every executable file of the folders that `isAsked` accepts by its file name, each asked as
// CheckEngine asks it, in name order within each folder; a file met twice is asked once.
std::vector<EngineCheck> FindEngines(
    const std::vector<boost::filesystem::path>& folders, std::chrono::milliseconds limit,
    const std::function<bool(const std::string&)>& isAsked = [](const std::string&) {
      return true;
    });

}  // namespace tarnel::engine
