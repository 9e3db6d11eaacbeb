#include "gui/board/controller/BoardController.hpp"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>
#include <boost/filesystem/operations.hpp>
#include <cctype>
#include <chrono>
#include <exception>
#include <regex>
#include <thread>

#include "engine/Engine.hpp"
#include "tools/Contract.hpp"
#include "tools/MoveParser.hpp"
#include "tools/TarnelInstance.hpp"
#include "tools/log.hpp"

namespace tarnel::gui {

namespace {

// Pause between two polls for the best move: each poll is an "isready" exchange, and
// polling without a pause would take a core from the engine.
constexpr std::chrono::milliseconds kPollPause{10};
// Grace beyond the move time before the search is stopped, and after "stop" before the
// engine counts as dead.
constexpr std::chrono::seconds kStopDelay{5};
constexpr std::chrono::seconds kStopGrace{2};
// The least time a poll during the search grants the engine to answer "isready".
constexpr std::chrono::milliseconds kShortestReadyOkLimit{1000};

}  // namespace

bool IsEngineMoveText(const std::string& text) {
  static const std::regex form("[a-h][1-8][a-h][1-8][A-Za-z]?");
  return std::regex_match(text, form) && text.compare(0, 2, text, 2, 2) != 0;
}

char PromotionPiece(const std::string& moveText) {
  if (moveText.size() == 5) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(moveText[4])));
    if (letter == 'q' || letter == 'r' || letter == 'b' || letter == 'n') {
      return letter;
    }
  }
  return 'q';
}

BoardController::BoardController(View* v, const boost::filesystem::path& enginePath,
                                 const std::string& startFen)
    : G(startFen),
      DTB(TarnelInstance::GetConfigManager().GetRoots()),
      V(v),
      EnginePath(enginePath) {
  TN_ASSERT(V != nullptr);
  StartEngine();
}

BoardController::~BoardController() = default;

void BoardController::Move(model::Coord src, model::Coord dst) {
  if (!G.Move(src, dst)) {
    return;
  }
  LastMove = std::make_pair(src, dst);
  if (G.GetNextPromotingPawn()) {
    return;  // the engine waits until the promotion piece is chosen
  }
  LetEngineAnswer();
}

void BoardController::Promote(char piece) {
  if (!G.GetNextPromotingPawn()) {
    return;
  }
  G.Promote(piece);
  LetEngineAnswer();
}

void BoardController::SetEngineMoveTime(std::chrono::milliseconds moveTime) {
  TN_ASSERT(moveTime.count() > 0);
  EngineMoveTime = moveTime;
}

bool BoardController::HasLiveEngine() const { return BlackEngine && BlackEngine->IsAlive(); }

std::string BoardController::EngineName() const { return "Engine \"" + EnginePath.string() + "\""; }

void BoardController::StartEngine() {
  boost::system::error_code error;
  if (!boost::filesystem::exists(EnginePath, error)) {
    return;
  }
  try {
    BlackEngine = std::make_unique<engine::Engine>(EnginePath);
  } catch (const std::exception& e) {
    EndEngine("could not be started", "you move both sides", e.what());
    return;
  }
  if (!BlackEngine->IsAlive()) {
    EndEngine("did not start up as a UCI engine", "you move both sides");
    return;
  }
  BlackEngine->position("startpos");
}

bool BoardController::IsEngineToMove() {
  return HasLiveEngine() && G.GetState().ActiveColor == model::BLACK &&
         !G.IsCheckMate(model::BLACK) && !G.IsStaleMate(model::BLACK);
}

void BoardController::LetEngineAnswer() {
  if (!IsEngineToMove()) {
    return;
  }
  V->Touch();  // the user sees the move while the engine thinks
  BlackEngine->position("fen " + G.GetFen());
  engine::GO_ARGS limits;
  limits.movetime = std::to_string(EngineMoveTime.count());
  BlackEngine->go(false, false, limits);
  BOOST_LOG_TRIVIAL(info) << "Engine is thinking...";
  const auto answer = AwaitBestMove();
  if (!answer) {
    EndEngine(BlackEngine->IsAlive() ? "gave no move in time and was ended"
                                     : "stopped answering while searching",
              "you move Black");
    return;
  }
  PlayEngineMove(*answer);
}

boost::optional<std::string> BoardController::AwaitBestMove() {
  const auto now = std::chrono::steady_clock::now;
  if (PollBestMove(now() + EngineMoveTime + kStopDelay)) {
    return BlackEngine->GetBestMove();
  }
  if (!BlackEngine->IsAlive()) {
    return boost::none;
  }
  BOOST_LOG_TRIVIAL(warning) << EngineName() << " is late with its move; sending \"stop\".";
  BlackEngine->stop();
  // The late answer is taken in here, so that it cannot count for a later search.
  if (PollBestMove(now() + kStopGrace)) {
    return BlackEngine->GetBestMove();
  }
  return boost::none;
}

bool BoardController::PollBestMove(std::chrono::steady_clock::time_point deadline) {
  while (BlackEngine->IsAlive()) {
    // Each poll is an "isready" exchange; an engine that stops answering it is given up
    // by the search's deadline, not after the driver's longer limit.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    BlackEngine->SetReadyOkLimit(
        std::min(engine::UCIProc::kReadyOkLimit, std::max(left, kShortestReadyOkLimit)));
    const bool found = BlackEngine->IsBestMoveFound();
    BlackEngine->SetReadyOkLimit(engine::UCIProc::kReadyOkLimit);
    if (found) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(kPollPause);
  }
  return false;
}

void BoardController::PlayEngineMove(const std::string& answer) {
  const std::string moveText = boost::algorithm::trim_right_copy(answer);
  if (!IsEngineMoveText(moveText)) {
    BOOST_LOG_TRIVIAL(warning) << EngineName() << " answered \"" << moveText
                               << "\", which is no move; nothing was played.";
    return;
  }
  const auto move = MoveParser::Parse(moveText);
  if (!G.Move(model::Coord(move.src), model::Coord(move.dst))) {
    BOOST_LOG_TRIVIAL(warning) << EngineName() << " played " << moveText
                               << ", which is not legal here; Black is still to move.";
    return;
  }
  LastMove = std::make_pair(model::Coord(move.src), model::Coord(move.dst));
  if (G.GetNextPromotingPawn()) {
    G.Promote(PromotionPiece(moveText));
  }
}

void BoardController::EndEngine(const std::string& what, const std::string& consequence,
                                const std::string& detail) {
  const std::string name = EngineName() + " " + what;
  BOOST_LOG_TRIVIAL(error) << name << (detail.empty() ? "" : " (" + detail + ")") << "; "
                           << consequence << ".";
  V->ShowStatus(name + "; " + consequence + ".");
  if (BlackEngine && BlackEngine->IsAlive()) {
    BlackEngine->Kill();
  }
  BlackEngine.reset();
}

}  // namespace tarnel::gui
