#pragma once

#include <csignal>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "play/Player.hpp"
#include "play/match/MatchGame.hpp"
#include "play/match/MatchOptions.hpp"
#include "play/match/MatchScore.hpp"
#include "play/match/Schedule.hpp"

namespace tarnel::play {

// Engines of the match that are not playing, by their place in the list of engines: an
// engine is started when none is free, and one that failed is ended instead of kept.
class EnginePool {
 public:
  explicit EnginePool(const std::vector<MatchEngine>& engines);
  ~EnginePool();

  // An engine player of the engine; throws when its program cannot be started.
  std::unique_ptr<Player> Take(std::size_t engine);
  void Give(std::size_t engine, std::unique_ptr<Player> instance, bool failed);

 private:
  const std::vector<MatchEngine>& Engines;
  std::vector<std::vector<std::unique_ptr<Player>>> Free;
};

// How a match ended: all its games played, decided by the SPRT, stopped, or given up on an
// engine that cannot start or a file that cannot be written.
enum class MatchEnd { PLAYED, DECIDED, STOPPED, FAILED };

// Plays the games of a match, as many sessions at a time as its concurrency, waiting on
// the engines' pipes with AwaitPlayers; saves each game as it ends and reports the standing
// every so many games and at the end.
class MatchRunner {
 public:
  // `stop` turns non-zero when the match is to stop (an interrupt): the games in progress are
  // dropped, to be played again when the match is resumed.
  // With a session given, the games are played in it one at a time, for a window to show;
  // it outlives the runner.
  MatchRunner(const MatchOptions& options, std::vector<MatchOpening> openings, std::ostream& report,
              const volatile std::sig_atomic_t& stop, GameSession* shown = nullptr);
  ~MatchRunner();

  // Plays the whole match, waiting on the engines.
  MatchEnd Run();
  // The same a step at a time, for a caller that must not wait (a window): Begin once, then
  // Step whenever an engine may have written and at a steady interval, until it gives the
  // end; Stop ends the match at once.
  void Begin();
  std::optional<MatchEnd> Step(bool wait);
  MatchEnd Stop();
  // Why the match failed, as a sentence.
  const std::string& Failure() const { return Problem; }

  // A game in progress, kept in one place: its game refers to its session, and is ended
  // before it.
  struct RunningGame {
    ScheduledGame scheduled;
    std::unique_ptr<GameSession> session;  // the game's own; none in the session shown
    std::unique_ptr<MatchGame> game;
  };
  // The games in progress, for a caller that shows one.
  const std::vector<std::unique_ptr<RunningGame>>& InProgress() const { return Running; }
  // Each pairing's score so far.
  std::vector<PairingScore> Scores() const;
  int FinishedGames() const { return Finished; }
  std::size_t ScheduledGames() const { return Games.size(); }

 private:
  std::optional<MatchEnd> WhyOver() const;
  MatchEnd End(MatchEnd end);

  void StartGames();
  void Start(const ScheduledGame& scheduled);
  void AdvanceGames(bool wait);
  void Conclude(RunningGame& running);
  void Report();
  bool IsDecided() const;
  bool InPairs() const { return Options.games % 2 == 0; }
  std::vector<std::string> Names() const;

  const MatchOptions& Options;
  std::vector<MatchOpening> Openings;
  std::ostream& Out;
  const volatile std::sig_atomic_t& StopRequested;
  std::vector<Pairing> Pairs;
  std::vector<ScheduledGame> Games;
  MatchResults Results;
  std::size_t NextGame = 0;
  int Finished = 0;
  EnginePool Pool;
  std::vector<std::unique_ptr<RunningGame>> Running;
  GameSession* Shown;
  std::shared_ptr<const PolyglotBook> Book;
  Tablebases Tables;
  std::string Problem;
};

}  // namespace tarnel::play
