#include "play/match/MatchRunner.hpp"

#include <poll.h>

#include <algorithm>
#include <ctime>
#include <exception>
#include <set>

#include "play/match/MatchRecord.hpp"

namespace tarnel::play {

namespace {

using Clock = std::chrono::steady_clock;

// How often every game is looked at though no engine writes, so that the engines' own
// limits (start-up, a confirmation) are held.
constexpr std::chrono::milliseconds kSweepInterval{100};

// Without a suite every game starts from the initial position.
std::vector<OPENING> OrStart(std::vector<OPENING> openings) {
  if (openings.empty()) {
    openings.push_back(OPENING{model::kStartFen, {}});
  }
  return openings;
}

}  // namespace

EnginePool::EnginePool(const std::vector<MATCH_ENGINE>& engines)
    : Engines(engines), Free(engines.size()) {}

EnginePool::~EnginePool() = default;

std::unique_ptr<engine::Engine> EnginePool::Take(std::size_t engine) {
  if (Free[engine].empty()) {
    return std::make_unique<engine::Engine>(Engines[engine].setup);
  }
  std::unique_ptr<engine::Engine> instance = std::move(Free[engine].back());
  Free[engine].pop_back();
  return instance;
}

// An engine that failed is ended at once: one that stalls would keep the match waiting for
// its "quit".
void EnginePool::Give(std::size_t engine, std::unique_ptr<engine::Engine> instance, bool failed) {
  if (failed || !instance->IsAlive()) {
    instance->Kill();
    return;
  }
  Free[engine].push_back(std::move(instance));
}

MatchRunner::MatchRunner(const MATCH_OPTIONS& options, std::vector<OPENING> openings,
                         std::ostream& report, const volatile std::sig_atomic_t& stop)
    : Options(options),
      Openings(OrStart(std::move(openings))),
      Out(report),
      StopRequested(stop),
      Pairs(Pairings(options.tournament, options.engines.size())),
      Games(Schedule(Pairs, options.rounds, options.games, options.repeat,
                     OpeningOrder(Openings.size(), options.openings && options.openings->random,
                                  options.openings ? options.openings->seed : 0))),
      Results(Games.size()),
      Pool(options.engines) {}

MatchRunner::~MatchRunner() = default;

std::vector<std::string> MatchRunner::Names() const {
  std::vector<std::string> names;
  for (const MATCH_ENGINE& engine : Options.engines) {
    names.push_back(engine.name);
  }
  return names;
}

MATCH_END MatchRunner::Run() {
  if (Options.resume) {
    Results = ResultsInFile(Options.pgnOut, Games, Names());
    Finished = static_cast<int>(
        std::count_if(Results.begin(), Results.end(), [](const auto& r) { return r.has_value(); }));
    Out << "Resuming the match: " << Finished << " of " << Games.size()
        << " games already played in " << Options.pgnOut << "\n";
  }
  MATCH_END end = MATCH_END::PLAYED;
  while (true) {
    if (StopRequested) {
      end = MATCH_END::STOPPED;
    } else if (!Problem.empty()) {
      end = MATCH_END::FAILED;
    } else if (IsDecided()) {
      end = MATCH_END::DECIDED;
    }
    if (end != MATCH_END::PLAYED) {
      break;
    }
    StartGames();
    if (Running.empty()) {
      break;
    }
    WaitAndAdvance();
  }
  Running.clear();  // games in progress are dropped, their engines told to quit
  if (end != MATCH_END::FAILED) {
    Report();
  }
  return end;
}

void MatchRunner::StartGames() {
  while (Running.size() < static_cast<std::size_t>(Options.concurrency) &&
         NextGame < Games.size() && Problem.empty()) {
    const SCHEDULED_GAME& scheduled = Games[NextGame++];
    if (!Results[scheduled.number]) {
      Start(scheduled);
    }
  }
}

void MatchRunner::Start(const SCHEDULED_GAME& scheduled) {
  RUNNING running{scheduled, nullptr, nullptr, nullptr};
  try {
    running.white = Pool.Take(scheduled.white);
    running.black = Pool.Take(scheduled.black);
  } catch (const std::exception& error) {
    const std::size_t failed = running.white ? scheduled.black : scheduled.white;
    Problem = "engine " + Options.engines[failed].name + " cannot be started: " + error.what();
    return;
  }
  GAME_RULES rules;
  rules.control.White = Options.engines[scheduled.white].control;
  rules.control.Black = Options.engines[scheduled.black].control;
  rules.draw = Options.draw;
  rules.resign = Options.resign;
  const OPENING start =
      Openings.empty() ? OPENING{model::kStartFen, {}} : Openings[scheduled.opening];
  // Indexed by colour: Black is 0.
  running.game = std::make_unique<MatchGame>(
      Openings[scheduled.opening], rules,
      std::array<engine::Engine*, 2>{running.black.get(), running.white.get()});
  model::notation::PgnGame& record = running.game->Record();
  record.SetTag("Event", Options.event);
  record.SetTag("Site", "?");
  record.SetTag("Date", model::notation::PgnDate(std::time(nullptr)));
  record.SetTag("Round", RoundTag(scheduled));
  record.SetTag("White", Options.engines[scheduled.white].name);
  record.SetTag("Black", Options.engines[scheduled.black].name);
  Running.push_back(std::move(running));
}

void MatchRunner::WaitAndAdvance() {
  std::vector<pollfd> fds;
  std::vector<std::size_t> owners;
  Clock::time_point wake = Clock::now() + kSweepInterval;
  for (std::size_t i = 0; i < Running.size(); ++i) {
    for (const engine::Engine* engine : {Running[i].white.get(), Running[i].black.get()}) {
      for (int fd : engine->GetOutputFds()) {
        fds.push_back(pollfd{fd, POLLIN, 0});
        owners.push_back(i);
      }
    }
    if (const auto deadline = Running[i].game->Deadline()) {
      wake = std::min(wake, *deadline);
    }
  }
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now());
  ::poll(fds.data(), fds.size(), static_cast<int>(std::max<long>(0, wait.count())));
  const Clock::time_point now = Clock::now();
  std::set<std::size_t> due;
  for (std::size_t k = 0; k < fds.size(); ++k) {
    if (fds[k].revents != 0) {
      due.insert(owners[k]);
    }
  }
  for (std::size_t i = 0; i < Running.size(); ++i) {
    const auto deadline = Running[i].game->Deadline();
    if (now >= wake || (deadline && now >= *deadline)) {
      due.insert(i);
    }
  }
  std::vector<std::size_t> over;
  for (std::size_t i : due) {
    if (Running[i].game->Advance(now)) {
      over.push_back(i);
    }
  }
  for (auto i = over.rbegin(); i != over.rend(); ++i) {
    Conclude(Running[*i]);
    Running.erase(Running.begin() + static_cast<std::ptrdiff_t>(*i));
  }
}

void MatchRunner::Conclude(RUNNING& running) {
  MatchGame& game = *running.game;
  const SCHEDULED_GAME& scheduled = running.scheduled;
  if (const auto side = game.NeverStarted()) {
    const std::size_t engine = *side == model::WHITE ? scheduled.white : scheduled.black;
    const engine::Engine& instance = *side == model::WHITE ? *running.white : *running.black;
    Problem = "engine " + Options.engines[engine].name + " could not be started: it " +
              instance.GetFailure();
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
    if (Options.ratingInterval > 0 && Finished % Options.ratingInterval == 0) {
      Report();
    }
  }
  const bool whiteFailed = game.HasFailed(model::WHITE);
  const bool blackFailed = game.HasFailed(model::BLACK);
  running.game.reset();  // the game lets go of its engines before the pool takes them back
  Pool.Give(scheduled.white, std::move(running.white), whiteFailed);
  Pool.Give(scheduled.black, std::move(running.black), blackFailed);
}

void MatchRunner::Report() {
  const std::vector<PAIRING_SCORE> scores = PairingScores(Games, Pairs, Results);
  for (std::size_t p = 0; p < Pairs.size(); ++p) {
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

bool MatchRunner::IsDecided() const {
  return Options.sprt &&
         SprtDecision(*Options.sprt, PairingScores(Games, Pairs, Results)[0], InPairs()) != 0;
}

}  // namespace tarnel::play
