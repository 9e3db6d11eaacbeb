#pragma once

#include <boost/filesystem/path.hpp>
#include <chrono>
#include <functional>
#include <optional>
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

// Starts the program, waits for the start-up exchange within the limit, and ends it. The
// program runs with a home and configuration folder of its own, removed after it: an engine
// that writes its settings at its start leaves nothing in the user's home.
EngineCheck CheckEngine(const EngineCommand& command, std::chrono::milliseconds limit);

// The folders engines are looked for in: those of the PATH text, then /usr/games.
std::vector<boost::filesystem::path> EngineFolders(const std::string& path);

// Where the program's file name stands among the UCI engines Debian and others ship,
// strongest first ("stockfish" is 0, "toga2" further down); none for any other program.
// Only those are asked when the machine's engines are looked for: asking every program of
// PATH would run any of them, windows and all.
std::optional<std::size_t> KnownEngineRank(const std::string& fileName);
bool IsKnownEngineName(const std::string& fileName);

// The engine a plugin file of Debian's engine registry starts (/usr/share/games/plugins/
// xboard/sjaakii.eng: "plugin spec 0.0", then an optional "cd FOLDER" line, the command
// line, and the games it plays); none for a file that is not one or an engine that plays
// no chess. A bare program name is looked for in the folders.
std::optional<EngineCommand> RegisteredEngine(const std::string& text,
                                              const std::vector<boost::filesystem::path>& folders);
// The folders of the registry: one per protocol.
std::vector<boost::filesystem::path> RegistryFolders();
// The engines of every plugin file in the registry's folders, in name order.
std::vector<EngineCommand> RegisteredEngines(const std::vector<boost::filesystem::path>& registry,
                                             const std::vector<boost::filesystem::path>& folders);

// Every executable file of the folders that `isAsked` accepts by its file name, each asked as
// CheckEngine asks it, in name order within each folder, then the registered engines; a file
// met twice is asked once.
std::vector<EngineCheck> FindEngines(
    const std::vector<boost::filesystem::path>& folders, std::chrono::milliseconds limit,
    const std::function<bool(const std::string&)>& isAsked =
        [](const std::string&) { return true; },
    const std::vector<EngineCommand>& registered = {});

}  // namespace tarnel::engine
