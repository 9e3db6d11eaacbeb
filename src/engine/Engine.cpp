/*
 * Runs games, hints and analysis on a UCI engine by queueing requests and sending them when the
 * engine can take them. Option commands wait in Held and a search in PendingSearch; Advance sends
 * them once the engine has started, no search is running and, for the search, "readyok" has come.
 * The caller moves this along by calling Poll repeatedly, which reads the engine's lines, calls
 * Advance and returns the state. After ANSWERED, AnswerIn reads the move.
 */
#include "engine/Engine.hpp"

#include <algorithm>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include "base/Contract.hpp"
#include "base/Translation.hpp"
#include "base/log.hpp"
#include "engine/EngineOption.hpp"
#include "engine/GameMoves.hpp"

namespace tarnel::engine {

namespace {

std::string Count(std::chrono::milliseconds time) { return std::to_string(time.count()); }

// The options every game depends on, where the engine offers them: engines differ in their
// defaults (some castle as in Chess960 unless told otherwise).
constexpr const char* kChess960Option = "UCI_Chess960";
constexpr const char* kPonderOption = "Ponder";
// The options engines take the folders of the endgame tables by.
constexpr const char* kGaviotaOption = "GaviotaTbPath";
constexpr const char* kSyzygyOption = "SyzygyPath";

// A folder becomes an option value only if it is not empty and the user has not set that option: a
// SyzygyPath among setup.values wins over setup.syzygyFolder.
OptionValues TablebaseValuesOf(const EngineSetup& setup) {
  OptionValues values;
  for (const auto& [name, folder] : {std::make_pair(kGaviotaOption, setup.gaviotaFolder),
                                     std::make_pair(kSyzygyOption, setup.syzygyFolder)}) {
    const std::string option = name;  // a structured binding cannot be captured (C++17)
    const bool chosen = std::any_of(setup.values.begin(), setup.values.end(),
                                    [&option](const auto& value) { return value.first == option; });
    if (!folder.empty() && !chosen) {
      values.emplace_back(name, folder);
    }
  }
  return values;
}
constexpr const char* kMultiPvOption = "MultiPV";

}  // namespace

// "bestmove e2e4 ponder e7e5" gives e2e4 and e7e5, taken by their place in the line; without the
// last two words the ponder move is empty. Repeated blanks make empty words, which are removed
// first so that the places hold.
std::optional<BestMoveLine> ParseBestMove(const std::string& line) {
  std::vector<std::string> words;
  boost::split(words, line, boost::is_any_of(" "));
  words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
  if (words.size() < 2) {
    return std::nullopt;
  }
  return BestMoveLine{words[1], words.size() >= 4 ? words[3] : std::string()};
}

GoArguments GoArgs(const SearchLimits& limits) {
  GoArguments args;
  // The clock is passed on only when both sides' times are known, and movestogo only along with
  // it.
  if (limits.whiteTime && limits.blackTime) {
    args.wtime = Count(*limits.whiteTime);
    args.btime = Count(*limits.blackTime);
    args.winc = Count(limits.whiteIncrement);
    args.binc = Count(limits.blackIncrement);
    if (limits.movesToGo) {
      args.movestogo = std::to_string(*limits.movesToGo);
    }
  }
  if (limits.moveTime) {
    args.movetime = Count(*limits.moveTime);
  }
  if (limits.depth) {
    args.depth = std::to_string(*limits.depth);
  }
  return args;
}

Engine::Engine(const EngineSetup& setup, const EngineLimits& limits)
    : UCI(setup.command, limits),
      UserValues(setup.values),
      TablebaseValues(TablebaseValuesOf(setup)),
      Chess960(setup.chess960) {}

// Leaves BestMoveBuffer filled, whereas SearchState empties it after taking the move.
bool Engine::IsBestMoveFound() {
  Sync();
  if (BestMoveBuffer.empty()) {
    return false;
  }
  TakeBestMove();
  return true;
}

// A line that names no move leaves no move: an earlier search's move must not be replayed.
void Engine::TakeBestMove() {
  const std::optional<BestMoveLine> moves = ParseBestMove(BestMoveBuffer);
  BestMove = moves ? moves->best : "";
  PonderMove = moves ? moves->ponder : "";
}

void Engine::SetChess960(bool chess960) {
  // Before the start settings have gone out it is enough to keep the value, as StartSettings sends
  // it; afterwards a change needs a command of its own.
  if (chess960 != Chess960 && Configured) {
    SetOption(kChess960Option, chess960 ? "true" : "false");
  }
  Chess960 = chess960;
}

// During a search, or before the engine has started, the command stays in Held until a later
// Advance.
void Engine::SetOption(const std::string& name, const std::string& value) {
  Held.push_back(SetOptionCommand(name, value));
  Advance();
}

void Engine::NewGame() {
  Held.push_back("ucinewgame");
  Advance();
}

void Engine::StartSearch(const model::Game& game, const SearchLimits& limits) {
  TN_ASSERT_MSG(!IsSearching(), "One search at a time");
  // Kept for TimeForMove, which needs to know whose clock runs once the search is sent.
  WhiteToMove = game.GetState().ActiveColor == model::WHITE;
  PendingSearch = QueuedSearch{PositionCommand(game, Chess960), limits};
  Advance();
}

// WhiteToMove is not set here: with a move time given, TimeForMove returns before it looks at a
// clock.
void Engine::StartSearch(const std::string& position, std::chrono::milliseconds moveTime) {
  TN_ASSERT_MSG(!IsSearching(), "One search at a time");
  SearchLimits limits;
  limits.moveTime = moveTime;
  PendingSearch = QueuedSearch{"position " + position, limits};
  Advance();
}

void Engine::StartAnalysis(const model::Game& game, int lines) {
  // Must come first, since StartSearch aborts the program while a search is running.
  AbandonSearch();
  const auto& options = GetOptions();
  // AnalysisLines changes only when the command is queued, so a repeated analysis with the same
  // number of lines sends no option again.
  if (lines != AnalysisLines &&
      std::any_of(options.begin(), options.end(),
                  [](const EngineOption& option) { return option.name == kMultiPvOption; })) {
    SetOption(kMultiPvOption, std::to_string(lines));
    AnalysisLines = lines;
  }
  SearchLimits limits;
  limits.infinite = true;
  StartSearch(game, limits);
}

void Engine::StartHint(const model::Game& game) {
  SearchLimits limits;
  limits.moveTime = kHintTime;
  StartSearch(game, limits);
}

// Empties the store of info lines, so each call returns only what came since the last; lines that
// ParseInfo cannot read are dropped.
std::vector<SearchInfo> Engine::TakeSearchInfos() {
  std::vector<SearchInfo> infos;
  for (const std::string& line : GetInfos()) {
    if (auto info = ParseInfo(line)) {
      infos.push_back(std::move(*info));
    }
  }
  ClearInfos();
  return infos;
}

SEARCH_STATE Engine::Poll() {
  ReadAvailable();
  Advance();
  // Checked after Advance, so an engine that ended while commands were being sent is noticed in
  // the same poll. The waiting search is dropped with it.
  if (!IsAlive()) {
    NoteEnd();
    PendingSearch.reset();
    return EndSearch(SEARCH_STATE::LOST);
  }
  if (!Ready) {
    return SEARCH_STATE::STARTING;
  }
  // A search still waiting for "readyok" already counts as thinking, so the caller does not take
  // the engine for idle.
  if (PendingSearch) {
    return SEARCH_STATE::THINKING;
  }
  return Searching ? SearchState() : SEARCH_STATE::IDLE;
}

void Engine::Advance() {
  if (!HasStarted() || Searching) {
    return;
  }
  if (!Configured) {
    Configured = true;
    const std::vector<std::string> settings = StartSettings();
    // The settings go in front of what was queued before the start: a held "ucinewgame" follows
    // them, and an option set by then still overrides its start value.
    Held.insert(Held.begin(), settings.begin(), settings.end());
    SendHeldCommands(true);  // the first "readyok" ends the start
  }
  SendHeldCommands(false);
  // A waiting search stays in PendingSearch until "readyok" has been read; a later Poll then gets
  // past this point.
  if (IsReadyPending()) {
    return;
  }
  Ready = true;
  if (PendingSearch) {
    SendSearch();
  }
}

// The user's values first, then the options the game depends on, which no user value may
// override.
std::vector<std::string> Engine::StartSettings() const {
  std::vector<std::string> settings;
  const std::vector<EngineOption>& announced = GetOptions();
  for (const auto& [name, value] : UserValues) {
    if (IsSetByTheBoard(name)) {
      continue;  // set below or by the Strength menu, whatever an older list kept
    }
    const std::string& userName = name;
    const auto option = std::find_if(announced.begin(), announced.end(),
                                     [&](const EngineOption& o) { return o.name == userName; });
    // Past the refusal check the option was surely found, so it may be dereferenced. A button is
    // skipped because in UCI it has no value to restore: setting it triggers its action.
    const std::optional<std::string> refusal =
        option == announced.end() ? std::optional<std::string>("it offers no option " + name)
                                  : OptionValueRefusal(*option, value);
    if (refusal) {
      BOOST_LOG_TRIVIAL(warning) << "Engine " << GetPath() << ": the value \"" << value
                                 << "\" is left out: " << *refusal << ".";
    } else if (option->kind != EngineOption::BUTTON) {
      settings.push_back(SetOptionCommand(name, value));
    }
  }
  OptionValues announcedOnly = TablebaseValues;
  announcedOnly.emplace_back(kChess960Option, Chess960 ? "true" : "false");
  announcedOnly.emplace_back(kPonderOption, "false");
  // Unlike a user's value, one of these that the engine does not offer is left out without a
  // warning.
  for (const auto& setting : announcedOnly) {
    const auto& options = GetOptions();
    if (std::any_of(options.begin(), options.end(),
                    [&](const EngineOption& option) { return option.name == setting.first; })) {
      settings.push_back(SetOptionCommand(setting.first, setting.second));
    }
  }
  return settings;
}

// Options and "ucinewgame" are confirmed by a "readyok" before the next search.
void Engine::SendHeldCommands(bool confirm) {
  // With confirm set, "readyok" is asked for even when no command is held, so an engine without
  // any settings gets through its start too.
  if (Held.empty() && !confirm) {
    return;
  }
  for (const std::string& command : Held) {
    Post(command);
  }
  Held.clear();
  RequestReady();
}

void Engine::SendSearch() {
  // Results of the previous search are cleared before the new one goes out, so that they cannot be
  // taken for its answer.
  BestMoveBuffer.clear();
  BestMove.clear();
  PonderMove.clear();
  ClearInfos();
  const QueuedSearch search = std::move(*PendingSearch);
  // Moving from the optional leaves it engaged; without the reset Poll would go on seeing a
  // waiting search.
  PendingSearch.reset();
  Post(search.position);
  Post(GoCommand(false, search.limits.infinite, GoArgs(search.limits)));
  Searching = true;  // an engine lost on the way is told by the next poll
  StopSent = false;
  Deadline.reset();
  // A move time of 3000 ms and a stopDelay of 500 ms, say, put the deadline 3500 ms from now. An
  // infinite search, or one limited by depth alone, gets none and may run until it is abandoned.
  if (const auto time = TimeForMove(search.limits)) {
    Deadline = GetLimits().now() + *time + GetLimits().stopDelay;
  }
}

// The longest the engine may think: the move time, or all the time on its clock.
std::optional<std::chrono::milliseconds> Engine::TimeForMove(const SearchLimits& limits) const {
  if (limits.infinite) {
    return std::nullopt;
  }
  if (limits.moveTime) {
    return *limits.moveTime;
  }
  // With 60 s left and an increment of 2 s the limit is 62 s.
  const auto& clock = WhiteToMove ? limits.whiteTime : limits.blackTime;
  if (clock) {
    return *clock + (WhiteToMove ? limits.whiteIncrement : limits.blackIncrement);
  }
  return std::nullopt;
}

// The answer is looked for before the deadline, so a late move still counts. The first missed
// deadline sends "stop" and sets a second one, stopGrace from then; missing that ends the engine
// and the search is LOST.
SEARCH_STATE Engine::SearchState() {
  if (!BestMoveBuffer.empty()) {
    TakeBestMove();
    BestMoveBuffer.clear();  // read on from there
    return EndSearch(SEARCH_STATE::ANSWERED);
  }
  if (!Deadline || GetLimits().now() < *Deadline) {
    return SEARCH_STATE::THINKING;
  }
  if (StopSent) {
    GiveUp(Translated("gave no move in time and is ended"));
    return EndSearch(SEARCH_STATE::LOST);
  }
  BOOST_LOG_TRIVIAL(warning) << "Engine " << GetPath()
                             << " is late with its move; sending \"stop\".";
  Post("stop");
  StopSent = true;
  Deadline = GetLimits().now() + GetLimits().stopGrace;
  return SEARCH_STATE::THINKING;
}

// BestMove outlasts the end of the search and is cleared when the next one is sent, so the answer
// can still be read after ANSWERED.
std::optional<model::ChessMove> Engine::AnswerIn(model::Game& game) const {
  return ReadEngineMove(game, BestMove);
}

// An answer already read needs no dropping; one still to come is dropped when it comes.
void Engine::AbandonSearch() {
  PendingSearch.reset();
  if (!Searching) {
    return;
  }
  // A UCI engine answers "stop" with a bestmove as well; counting it keeps that line from passing
  // for the next search's answer.
  if (BestMoveBuffer.empty()) {
    Post("stop");
    ++AbandonedAnswers;
  }
  BestMoveBuffer.clear();
  EndSearch(SEARCH_STATE::IDLE);
  // Sends the commands held back while the search was running.
  Advance();
}

// Deadline and StopSent keep their old values; they are read only while Searching is set, and
// SendSearch sets them anew.
SEARCH_STATE Engine::EndSearch(SEARCH_STATE state) {
  Searching = false;
  return state;
}

}  // namespace tarnel::engine
