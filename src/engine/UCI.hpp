#pragma once

#include <string>

#include "engine/UCIProc.hpp"

namespace tarnel::engine {

// The limits of a search, passed through as text; an empty field is not sent.
struct GoArguments {
  std::string wtime;
  std::string btime;
  std::string winc;
  std::string binc;
  std::string movestogo;
  std::string depth;
  std::string nodes;
  std::string mate;
  std::string movetime;
};

// The text of the "go" command for these limits, with the keywords in the protocol's order.
std::string GoCommand(bool ponder, bool infinite, const GoArguments& args);

// The writing side of the UCI protocol: one operation per command. Every command is sent
// through Execute, so the engine has just confirmed that it is ready.
class UCI : public UCIProc {
 public:
  explicit UCI(const boost::filesystem::path& enginePath,
               const EngineLimits& limits = EngineLimits());
  explicit UCI(const EngineCommand& command, const EngineLimits& limits = EngineLimits());

  void ucinewgame();
  // `fen` is "startpos" or "fen " followed by a FEN text; `moves` are in long algebraic
  // notation, separated by blanks.
  void position(const std::string& fen);
  void position(const std::string& fen, const std::string& moves);
  // Starts a search; a best move of an earlier search no longer counts.
  void go(bool ponder, bool infinite, const GoArguments& args);
  void go(bool ponder, bool infinite);
  void stop();
  void ponderhit();
  void quit();
  void debug(bool on);
  void setoption(const std::string& id);
  void setoption(const std::string& id, const std::string& value);
};

}  // namespace tarnel::engine
