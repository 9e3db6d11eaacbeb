/*
 * Answers a turn from the opening book where it can: Play either stores the book's move in
 * BookAnswer or passes the turn to the inner player, and Poll gives a stored move out once before
 * it asks the inner player again.
 */
#include "play/BookPlayer.hpp"

#include <boost/filesystem/path.hpp>
#include <utility>

#include "model/notation/San.hpp"

namespace tarnel::play {

BookPlayer::BookPlayer(const std::shared_ptr<const PolyglotBook>& book,
                       const model::BookPolicy& policy, std::uint64_t seed,
                       std::unique_ptr<Player> inner)
    : Book(book), Policy(policy), Seed(seed), Inner(std::move(inner)) {}

void BookPlayer::Play(const PlayerTurn& turn) {
  // An answer left from an earlier turn goes first, or a turn out of the book would be answered
  // with it.
  BookAnswer = boost::none;
  if (Book) {
    const model::Position& position = turn.Game.GetPosition();
    const int ply = static_cast<int>(turn.Game.Current().Ply);
    // Each turn draws anew, yet a game replayed with the same seed draws alike.
    if (const auto move =
            model::ChooseBookMove(Book->MovesFor(position), Policy, ply, Seed ^ position.Key())) {
      BookAnswer = PlayerAnswer{PlayerAnswer::MOVE, *move, "", false, ""};
      return;
    }
  }
  Inner->Play(turn);
}

boost::optional<PlayerAnswer> BookPlayer::Poll(model::Game& game) {
  if (BookAnswer) {
    BookAnswer->Said = "Book move " +
                       model::notation::ToSan(game.GetPosition(), *BookAnswer->Move) + " (" +
                       boost::filesystem::path(Book->Path()).filename().string() + ").";
    // The exchange empties BookAnswer as it returns it.
    return std::exchange(BookAnswer, boost::none);
  }
  return Inner->Poll(game);
}

void BookPlayer::Abandon() {
  BookAnswer = boost::none;
  Inner->Abandon();
}

}  // namespace tarnel::play
