#pragma once

#include <csignal>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "play/match/MatchGame.hpp"
#include "play/match/MatchOptions.hpp"
#include "play/match/MatchScore.hpp"
#include "play/match/Schedule.hpp"

namespace tarnel::play {

// Engines of the match that are not playing, by their place in the list of engines: an
// engine is started when none is free, and one that failed is ended instead of kept.
class EnginePool {
 public:
  explicit EnginePool(const std::vector<MATCH_ENGINE>& engines);
  ~EnginePool();

  std::unique_ptr<engine::Engine> Take(std::size_t engine);
  void Give(std::size_t engine, std::unique_ptr<engine::Engine> instance, bool failed);

 private:
  const std::vector<MATCH_ENGINE>& Engines;
  std::vector<std::vector<std::unique_ptr<engine::Engine>>> Free;
};

// How a match ended: all its games played, decided by the SPRT, stopped, or given up on an
// engine that cannot start or a file that cannot be written.
enum class MATCH_END { PLAYED, DECIDED, STOPPED, FAILED };

// Plays the games of a match, as many at a time as its concurrency, waiting on the engines'
// pipes with poll(); saves each game as it ends and reports the standing every so many
// games and at the end.
class MatchRunner {
 public:
  // `stop` turns non-zero when the match is to stop (an interrupt): the games in progress are
  // dropped, to be played again when the match is resumed.
  MatchRunner(const MATCH_OPTIONS& options, std::vector<OPENING> openings, std::ostream& report,
              const volatile std::sig_atomic_t& stop);
  ~MatchRunner();

  MATCH_END Run();
  // Why the match failed, as a sentence.
  const std::string& Failure() const { return Problem; }

 private:
  struct RUNNING {
    SCHEDULED_GAME scheduled;
    std::unique_ptr<engine::Engine> white;
    std::unique_ptr<engine::Engine> black;
    std::unique_ptr<MatchGame> game;
  };

  void StartGames();
  void Start(const SCHEDULED_GAME& scheduled);
  void WaitAndAdvance();
  void Conclude(RUNNING& running);
  void Report();
  bool IsDecided() const;
  bool InPairs() const { return Options.games % 2 == 0; }
  std::vector<std::string> Names() const;

  const MATCH_OPTIONS& Options;
  std::vector<OPENING> Openings;
  std::ostream& Out;
  const volatile std::sig_atomic_t& StopRequested;
  std::vector<PAIRING> Pairs;
  std::vector<SCHEDULED_GAME> Games;
  MATCH_RESULTS Results;
  std::size_t NextGame = 0;
  int Finished = 0;
  EnginePool Pool;
  std::vector<RUNNING> Running;
  std::string Problem;
};

}  // namespace tarnel::play
