#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/book/BookMove.hpp"
#include "play/Player.hpp"
#include "tools/book/PolyglotBook.hpp"

namespace tarnel::play {

// The opening book playing for another player, most often an engine: while the position is
// in the book and the game within the policy's depth, the book's move is the answer, at
// once and said so; out of the book the other player is asked as it would have been, and
// the game's moves reach it whole. Everything else is the other player's.
class BookPlayer : public Player {
 public:
  // The book is the one the holder points to when a turn comes, none for no book; the
  // holder outlives the player.
  BookPlayer(const std::shared_ptr<const PolyglotBook>& book, const model::BookPolicy& policy,
             std::uint64_t seed, std::unique_ptr<Player> inner);

  std::string Name() const override { return Inner->Name(); }
  void Play(const PlayerTurn& turn) override;
  boost::optional<PlayerAnswer> Poll(model::Game& game) override;
  void Abandon() override;
  bool IsThinking() const override { return Inner->IsThinking(); }
  bool IsAlive() const override { return Inner->IsAlive(); }
  bool IsStarting() const override { return Inner->IsStarting(); }
  void NewGame(bool chess960) override { Inner->NewGame(chess960); }
  bool AcceptsDraw(const model::Game& game) const override { return Inner->AcceptsDraw(game); }
  bool StartHint(const model::Game& game) override { return Inner->StartHint(game); }
  std::vector<int> GetOutputFds() const override { return Inner->GetOutputFds(); }
  // A book's move waits for the next poll, which nothing on a pipe would bring.
  bool NeedsPolling() const override { return BookAnswer.has_value() || Inner->NeedsPolling(); }
  bool HasAnswer() const override { return BookAnswer.has_value() || Inner->HasAnswer(); }
  EngineSession* Engine() override { return Inner->Engine(); }
  // The player the book played for, given up by this one, which must not be used again.
  std::unique_ptr<Player> ReleaseInner() { return std::move(Inner); }

 private:
  const std::shared_ptr<const PolyglotBook>& Book;
  model::BookPolicy Policy;
  std::uint64_t Seed;
  std::unique_ptr<Player> Inner;
  boost::optional<PlayerAnswer> BookAnswer;  // the book's move for the turn, until polled
};

}  // namespace tarnel::play
