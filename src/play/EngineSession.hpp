#pragma once

#include <boost/filesystem/path.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Strength.hpp"
#include "model/ChessMove.hpp"
#include "model/Game.hpp"

namespace tarnel::play {

// How an engine is named before it has told its name: Engine "./engine".
std::string EngineProgramLabel(const boost::filesystem::path& program);

// One engine process as a game uses it, to play a side or to find a hint: its start, its
// options and strength, its searches and their answers, and the sentence that tells why it
// was lost. Nothing here waits: the caller watches GetOutputFds() (a window through its
// event loop, a program without one through poll()) and calls Poll whenever the engine has
// written, and also at a steady interval while NeedsPolling(), for the limits of its start
// and its searches.
class EngineSession {
 public:
  // The engine of the setup, started; or why it cannot be ("was not found", "could not be
  // started"), with what the system said.
  struct Started {
    std::unique_ptr<EngineSession> Session;
    std::string Failure;
    std::string Detail;
  };
  static Started Start(const engine::EngineSetup& setup, const engine::EngineLimits& limits);

  // name: the one the user keeps the engine by; empty for the engine's own.
  EngineSession(std::unique_ptr<engine::Engine> process, boost::filesystem::path path,
                std::string name = "");

  // The user's name for the engine, or its "id name" once it has started, else its program.
  std::string Label() const;
  // The user's name for the engine, or its "id name"; empty until the engine has told it.
  const std::string& Name() const { return EngineName; }
  // Reads what the engine has written, takes up its name and sends the strength chosen
  // once the engine has told what it offers.
  engine::SEARCH_STATE Poll();
  // What happened to an engine that is lost: "has ended", or the failure it met.
  std::string LossSentence() const;

  bool IsAlive() const { return Process->IsAlive(); }
  bool IsStarting() const { return !Process->IsReady(); }
  bool IsSearching() const { return Process->IsSearching(); }
  bool NeedsPolling() const { return Process->HasWork(); }
  std::vector<int> GetOutputFds() const { return Process->GetOutputFds(); }

  // A new game follows, in Chess960 or not.
  void NewGame(bool chess960);
  void StartSearch(const model::Game& game, const engine::SearchLimits& limits);
  void StartHint(const model::Game& game);
  void AbandonSearch() { Process->AbandonSearch(); }
  // The legal move the last answer names in the game's position, or none; the answer as
  // the engine wrote it.
  std::optional<model::ChessMove> AnswerIn(model::Game& game) const {
    return Process->AnswerIn(game);
  }
  std::string BestMove() const { return Process->GetBestMove(); }
  // What the search has told since the last call, oldest first.
  std::vector<engine::SearchInfo> TakeSearchInfos() { return Process->TakeSearchInfos(); }
  // The last score the engine gave, in centipawns from the side it searched for.
  std::optional<int> LatestScore() const;
  // The last score of the principal line the engine gave since this was last asked, from the
  // side it searched for; none when it gave none (a move it did not search for).
  std::optional<engine::MoverScore> TakeScore();
  // Ends the process at once, without waiting for it to quit.
  void Kill() { Process->Kill(); }

  // The strengths the engine offers, and the one to play at: a label it does not offer is
  // logged once it has told what it offers, and full strength is played.
  std::vector<engine::EngineStrength> Strengths() const;
  void SetStrength(const std::string& label);
  const std::string& GetStrength() const { return Strength; }

 private:
  void ApplyStrength();

  std::unique_ptr<engine::Engine> Process;
  boost::filesystem::path Path;
  std::string EngineName;
  std::string Strength = engine::kFullStrength;
  bool StrengthPending = true;
};

}  // namespace tarnel::play
