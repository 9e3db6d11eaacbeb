/*
 * Builds the text of UCI commands and hands it to Execute, which waits for the start-up and a
 * "readyok" before it writes. A call can therefore block for a while, and it sends nothing to an
 * engine that has been given up.
 */
#include "engine/UCI.hpp"

#include <utility>

namespace tarnel::engine {

std::string GoCommand(bool ponder, bool infinite, const GoArguments& args) {
  std::string command = "go";
  if (ponder) {
    command += " ponder";
  }
  if (infinite) {
    command += " infinite";
  }
  // The pairs refer to the fields of `args` without copying them; a depth of "12" alone gives "go
  // depth 12".
  const std::pair<const char*, const std::string&> limits[] = {
      {"wtime", args.wtime}, {"btime", args.btime},         {"winc", args.winc},
      {"binc", args.binc},   {"movestogo", args.movestogo}, {"depth", args.depth},
      {"nodes", args.nodes}, {"mate", args.mate},           {"movetime", args.movetime}};
  for (const auto& [keyword, value] : limits) {
    if (!value.empty()) {
      command += std::string(" ") + keyword + ' ' + value;
    }
  }
  return command;
}

UCI::UCI(const boost::filesystem::path& enginePath, const EngineLimits& limits)
    : UCIProc(enginePath, limits) {}

UCI::UCI(const EngineCommand& command, const EngineLimits& limits) : UCIProc(command, limits) {}

void UCI::ucinewgame() { Execute("ucinewgame"); }

void UCI::position(const std::string& fen) { Execute("position " + fen); }

void UCI::position(const std::string& fen, const std::string& moves) {
  Execute("position " + fen + " moves " + moves);
}

void UCI::go(bool ponder, bool infinite, const GoArguments& args) {
  // ReadAvailable takes in no lines while a best move is held, so an old one left here would keep
  // the new search's output unread.
  BestMoveBuffer.clear();
  Execute(GoCommand(ponder, infinite, args));
}

void UCI::go(bool ponder, bool infinite) { go(ponder, infinite, GoArguments{}); }

void UCI::stop() { Execute("stop"); }

void UCI::ponderhit() { Execute("ponderhit"); }

void UCI::quit() { Execute("quit"); }

void UCI::debug(bool on) { Execute(on ? "debug on" : "debug off"); }

// The form for options that take no value, such as buttons.
void UCI::setoption(const std::string& id) { Execute("setoption name " + id); }

void UCI::setoption(const std::string& id, const std::string& value) {
  Execute("setoption name " + id + " value " + value);
}

}  // namespace tarnel::engine
