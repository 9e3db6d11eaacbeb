/*
 * Drives a match from its schedule to its final report. A step asks whether the match is over,
 * fills the idle places with scheduled games, then lets the running ones move on and settles those
 * that have ended. The results, kept by game number, feed the score, the test that may stop the
 * match early and the choice of games to skip. A failure is left as a sentence in Problem, which
 * keeps further games from starting and ends the match. Begin has to come before the first step.
 */
#include "play/match/MatchRunner.hpp"

#include <algorithm>
#include <ctime>
#include <exception>
#include <random>

#include "play/EnginePlayer.hpp"
#include "play/SessionPoll.hpp"
#include "play/match/MatchRecord.hpp"

namespace tarnel::play {

namespace {

// How often every game is looked at though no engine writes, so that the engines' own
// limits (start-up, a confirmation) are held.
constexpr std::chrono::milliseconds kSweepInterval{100};

// Without a suite every game starts from the initial position.
std::vector<MatchOpening> OrStart(std::vector<MatchOpening> openings) {
  if (openings.empty()) {
    openings.push_back(MatchOpening{model::kStartFen, {}});
  }
  return openings;
}

}  // namespace

EnginePool::EnginePool(const std::vector<MatchEngine>& engines)
    : Engines(engines), Free(engines.size()) {}

EnginePool::~EnginePool() = default;

// The instance given back last is reused first, and the caller owns it until Give. A new one is
// made only when the engine's list is empty, so an engine that plays several games at once has an
// instance for each.
std::unique_ptr<Player> EnginePool::Take(std::size_t engine) {
  if (Free[engine].empty()) {
    const engine::EngineSetup& setup = Engines[engine].setup;
    return std::make_unique<EnginePlayer>(std::make_unique<EngineSession>(
        std::make_unique<engine::Engine>(setup), engine::ProgramPath(setup.command.program),
        Engines[engine].name));
  }
  std::unique_ptr<Player> instance = std::move(Free[engine].back());
  Free[engine].pop_back();
  return instance;
}

// An engine that failed is ended at once: one that stalls would keep the match waiting for
// its "quit".
void EnginePool::Give(std::size_t engine, std::unique_ptr<Player> instance, bool failed) {
  if (failed || !instance->IsAlive()) {
    instance->Engine()->Kill();
    return;
  }
  Free[engine].push_back(std::move(instance));
}

// Members are built in the order the class declares them, and this list leans on it: the schedule
// needs the pairings and the number of openings, which OrStart keeps above zero, and the results
// get a slot for each scheduled game. The options are held by reference and must outlive the
// runner.
MatchRunner::MatchRunner(const MatchOptions& options, std::vector<MatchOpening> openings,
                         std::ostream& report, const volatile std::sig_atomic_t& stop,
                         GameSession* shown)
    : Options(options),
      Openings(OrStart(std::move(openings))),
      Out(report),
      StopRequested(stop),
      Pairs(Pairings(options.tournament, options.engines.size())),
      Games(Schedule(Pairs, options.rounds, options.games, options.repeat,
                     OpeningOrder(Openings.size(), options.openings && options.openings->random,
                                  options.openings ? options.openings->seed : 0))),
      Results(Games.size()),
      Pool(options.engines),
      Shown(shown) {}

MatchRunner::~MatchRunner() = default;

std::vector<std::string> MatchRunner::Names() const {
  std::vector<std::string> names;
  for (const MatchEngine& engine : Options.engines) {
    names.push_back(engine.name);
  }
  return names;
}

MatchEnd MatchRunner::Run() {
  Begin();
  while (true) {
    if (const std::optional<MatchEnd> end = Step(true)) {
      return *end;
    }
  }
}

// The book and the tables are opened before any game starts: a match cannot do without
// either once they were asked for.
void MatchRunner::Begin() {
  if (Options.book) {
    Book = PolyglotBook::Open(Options.book->file, &Problem);
  }
  if (!Options.tablebases.Gaviota.empty() || !Options.tablebases.Syzygy.empty()) {
    std::vector<std::string> problems;
    Tables.Open(Options.tablebases, &problems);
    if (!problems.empty()) {
      Problem = problems.front();
    }
  }
  if (Options.resume) {
    // StartGames passes over the games that have a result here. Finished starts from their number,
    // so with 7 resumed and an interval of 10 the first periodic report comes after 3 more.
    Results = ResultsInFile(Options.pgnOut, Games, Names());
    Finished = static_cast<int>(
        std::count_if(Results.begin(), Results.end(), [](const auto& r) { return r.has_value(); }));
    Out << "Resuming the match: " << Finished << " of " << Games.size()
        << " games already played in " << Options.pgnOut << "\n";
  }
}

// The order decides what is told when several reasons hold: an interrupt wins over a failure, and
// a failure over a decided test.
std::optional<MatchEnd> MatchRunner::WhyOver() const {
  if (StopRequested) {
    return MatchEnd::STOPPED;
  }
  if (!Problem.empty()) {
    return MatchEnd::FAILED;
  }
  if (IsDecided()) {
    return MatchEnd::DECIDED;
  }
  return std::nullopt;
}

std::optional<MatchEnd> MatchRunner::Step(bool wait) {
  if (const std::optional<MatchEnd> end = WhyOver()) {
    return End(*end);
  }
  StartGames();
  if (Running.empty()) {
    // Either the schedule is used up or Start has just set Problem, so the reasons are asked again
    // before the match counts as played.
    return End(WhyOver().value_or(MatchEnd::PLAYED));
  }
  AdvanceGames(wait);
  return std::nullopt;
}

MatchEnd MatchRunner::Stop() { return End(MatchEnd::STOPPED); }

MatchEnd MatchRunner::End(MatchEnd end) {
  Running.clear();  // games in progress are dropped, their engines told to quit
  if (end != MatchEnd::FAILED) {
    Report();
  }
  return end;
}

void MatchRunner::StartGames() {
  const std::size_t concurrency = Shown ? 1 : static_cast<std::size_t>(Options.concurrency);
  while (Running.size() < concurrency && NextGame < Games.size() && Problem.empty()) {
    const ScheduledGame& scheduled = Games[NextGame++];
    if (!Results[scheduled.number]) {
      Start(scheduled);
    }
  }
}

void MatchRunner::Start(const ScheduledGame& scheduled) {
  // Indexed by colour: Black is 0.
  std::array<std::unique_ptr<Player>, 2> engines;
  try {
    engines[model::WHITE] = Pool.Take(scheduled.white);
    engines[model::BLACK] = Pool.Take(scheduled.black);
  } catch (const std::exception& error) {
    // White is taken first, so a filled White place means that Black failed to start.
    const std::size_t failed = engines[model::WHITE] ? scheduled.black : scheduled.white;
    Problem = "engine " + Options.engines[failed].name + " cannot be started: " + error.what();
    return;
  }
  GameRules rules;
  rules.control.White = Options.engines[scheduled.white].control;
  rules.control.Black = Options.engines[scheduled.black].control;
  rules.draw = Options.draw;
  rules.resign = Options.resign;
  if (Book) {
    rules.book = &Book;
    rules.bookPolicy = Options.book->policy;
  }
  rules.tablebases = Tables.Any() ? &Tables : nullptr;
  // The game refers to the session, not to this pointer, so moving the pointer into the
  // RunningGame below leaves that reference good.
  auto own = Shown ? nullptr : std::make_unique<GameSession>();
  auto game = std::make_unique<MatchGame>(Shown ? *Shown : *own, Openings[scheduled.opening], rules,
                                          std::move(engines), std::random_device()());
  model::notation::PgnGame& record = game->Record();
  record.SetTag("Event", Options.event);
  record.SetTag("Site", "?");
  record.SetTag("Date", model::notation::PgnDate(std::time(nullptr)));
  record.SetTag("Round", RoundTag(scheduled));
  record.SetTag("White", Options.engines[scheduled.white].name);
  record.SetTag("Black", Options.engines[scheduled.black].name);
  Running.push_back(
      std::make_unique<RunningGame>(RunningGame{scheduled, std::move(own), std::move(game)}));
}

void MatchRunner::AdvanceGames(bool wait) {
  std::vector<GameSession*> sessions;
  for (const auto& running : Running) {
    sessions.push_back(&running->game->Session());
  }
  if (wait) {
    AwaitPlayers(sessions, kSweepInterval);
  } else {
    for (GameSession* session : sessions) {
      session->Poll();
    }
  }
  // Goes backwards because erase shifts the later games down: removing index 1 of 3 moves game 2,
  // which has already been advanced.
  for (std::size_t i = Running.size(); i-- > 0;) {
    if (Running[i]->game->Advance()) {
      Conclude(*Running[i]);
      Running.erase(Running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// Settles an ended game. An engine that never started leaves no result and fails the match;
// otherwise the result is stored before the report that counts it. The engines go back last, as
// the loss sentence and the record are still read from the game.
void MatchRunner::Conclude(RunningGame& running) {
  MatchGame& game = *running.game;
  const ScheduledGame& scheduled = running.scheduled;
  if (const auto side = game.NeverStarted()) {
    const std::size_t engine = *side == model::WHITE ? scheduled.white : scheduled.black;
    Problem = "engine " + Options.engines[engine].name + " could not be started: it " +
              game.Engine(*side).LossSentence();
  } else {
    Results[scheduled.number] = game.End()->Result;
    ++Finished;
    Out << "Finished game " << scheduled.number + 1 << " (" << Options.engines[scheduled.white].name
        << " vs " << Options.engines[scheduled.black].name << "): " << game.End()->Result << " {"
        << game.End()->Message << "}" << std::endl;
    if (!Options.pgnOut.empty()) {
      if (auto problem = AppendGame(Options.pgnOut, game.Record())) {
        Problem = *problem;
      }
    }
    // Zero turns the periodic reports off and must be caught before the remainder is taken.
    if (Options.ratingInterval > 0 && Finished % Options.ratingInterval == 0) {
      Report();
    }
  }
  for (const model::COLOR side : {model::WHITE, model::BLACK}) {
    // Asked before the call, since the order in which its arguments are evaluated is not fixed.
    const bool failed = game.HasFailed(side);
    Pool.Give(side == model::WHITE ? scheduled.white : scheduled.black, game.ReleaseEngine(side),
              failed);
  }
}

std::vector<PairingScore> MatchRunner::Scores() const {
  return PairingScores(Games, Pairs, Results);
}

void MatchRunner::Report() {
  const std::vector<PairingScore> scores = Scores();
  for (std::size_t p = 0; p < Pairs.size(); ++p) {
    // The test applies to the first pairing alone, here and in IsDecided.
    Out << PairingReport(Options.engines[Pairs[p].first].name,
                         Options.engines[Pairs[p].second].name, scores[p],
                         p == 0 ? Options.sprt : std::nullopt, InPairs());
  }
  if (Options.sprt && IsDecided()) {
    Out << "SPRT: " << (SprtDecision(*Options.sprt, scores[0], InPairs()) > 0 ? "H1" : "H0")
        << " was accepted\n";
  }
  Out.flush();
}

// Works the score out anew from the stored results, resumed ones included, so a match resumed
// after its decision ends at the first step without starting an engine.
bool MatchRunner::IsDecided() const {
  return Options.sprt && SprtDecision(*Options.sprt, Scores()[0], InPairs()) != 0;
}

}  // namespace tarnel::play
