#pragma once

#include <memory>
#include <string>

#include "play/EngineSession.hpp"
#include "play/Player.hpp"

namespace tarnel::play {

// An engine playing a side: each turn is a search on the clocks, or for the time per move,
// and its answer the move the engine names. An engine that ends, misses a limit or names
// no legal move is lost.
class EnginePlayer : public Player {
 public:
  explicit EnginePlayer(std::unique_ptr<EngineSession> engine);

  std::string Name() const override { return Session->Name(); }
  void Play(const PlayerTurn& turn) override;
  boost::optional<PlayerAnswer> Poll(model::Game& game) override;
  void Abandon() override;
  bool IsThinking() const override { return Session->IsSearching(); }
  bool IsAlive() const override { return Session->IsAlive(); }
  bool IsStarting() const override { return Session->IsStarting(); }
  void NewGame(bool chess960) override { Session->NewGame(chess960); }
  // After move 30, when the engine finds the position level.
  bool AcceptsDraw(const model::Game& game) const override;

  std::vector<int> GetOutputFds() const override { return Session->GetOutputFds(); }
  bool NeedsPolling() const override { return Session->NeedsPolling(); }
  EngineSession* Engine() override { return Session.get(); }
  bool StartHint(const model::Game& game) override;

 private:
  std::unique_ptr<EngineSession> Session;
  bool Hinting = false;  // the running search is for a hint
};

}  // namespace tarnel::play
