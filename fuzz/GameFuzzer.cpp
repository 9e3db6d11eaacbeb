// Plays arbitrary moves in arbitrary positions. The input is a FEN text, a line feed, then
// pairs of bytes naming a source and a target square (a byte modulo 64, a8 first). After
// every move the game must hold a valid position, the end-of-game tests must leave it
// exactly as it was, the list of legal moves must hold exactly the pairs of squares that
// CanMove accepts, and the SAN the move was recorded with must read back to it.

#include <boost/log/core.hpp>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "base/Contract.hpp"
#include "model/Coord.hpp"
#include "model/Fen.hpp"
#include "model/Game.hpp"
#include "model/notation/San.hpp"

using tarnel::model::BLACK;
using tarnel::model::ChessMove;
using tarnel::model::Coord;
using tarnel::model::Fen;
using tarnel::model::Game;
using tarnel::model::WHITE;

namespace {

Coord SquareOf(std::uint8_t byte) {
  return Coord(static_cast<short>(byte % 64 / 8), static_cast<short>(byte % 8));
}

void CheckEndOfGameTestsChangeNothing(Game& game) {
  const std::string before = game.GetFen();
  game.IsCheckMate(WHITE);
  game.IsCheckMate(BLACK);
  game.IsStaleMate(game.GetState().ActiveColor);
  game.IsDrawByThreefold();
  game.Result();
  TN_ASSERT(game.GetFen() == before);
}

void CheckLegalMovesAreWhatCanMoveAccepts(Game& game) {
  std::set<std::pair<int, int>> listed;
  for (const ChessMove& move : game.LegalMoves()) {
    listed.insert({move.From.i * 8 + move.From.j, move.To.i * 8 + move.To.j});
  }
  std::set<std::pair<int, int>> accepted;
  for (int src = 0; src < 64; ++src) {
    for (int dst = 0; dst < 64; ++dst) {
      if (game.CanMove(SquareOf(static_cast<std::uint8_t>(src)),
                       SquareOf(static_cast<std::uint8_t>(dst)))) {
        accepted.insert({src, dst});
      }
    }
  }
  TN_ASSERT(listed == accepted);
}

void CheckSanReadsBack(Game& game) {
  const ChessMove played = *game.Current().Move;
  const std::string san = tarnel::model::notation::SanOf(game.Current());
  game.Previous();
  const tarnel::model::notation::SanReading reading =
      tarnel::model::notation::ReadSan(game.GetPosition(), san);
  TN_ASSERT(reading.Move && *reading.Move == played);
  game.Next();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  boost::log::core::get()->set_logging_enabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string::size_type end = input.find('\n');
  if (end == std::string::npos || !Fen(input.substr(0, end)).GetIsValid()) {
    return 0;
  }
  Game game(input.substr(0, end));
  for (std::size_t k = end + 1; k + 1 < size; k += 2) {
    const Coord src = SquareOf(data[k]);
    const Coord dst = SquareOf(data[k + 1]);
    if (src == dst || !game.Move(src, dst)) {
      continue;
    }
    TN_ASSERT(Fen(game.GetFen()).GetIsValid());
    if (game.GetNextPromotingPawn()) {
      game.Promote("qrbn"[data[k] % 4]);
    }
    CheckEndOfGameTestsChangeNothing(game);
    CheckLegalMovesAreWhatCanMoveAccepts(game);
    CheckSanReadsBack(game);
  }
  game.Previous();
  game.Next();
  return 0;
}
