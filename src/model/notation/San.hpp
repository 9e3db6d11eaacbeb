#pragma once

#include <boost/optional.hpp>
#include <string>
#include <string_view>

#include "model/ChessMove.hpp"

namespace tarnel::model {
class Game;
}

namespace tarnel::model::notation {

// Why a text names no move of the position.
enum SAN_ERROR { SAN_MALFORMED, SAN_ILLEGAL, SAN_AMBIGUOUS };

// "malformed, not a move", "illegal, no legal move matches", "ambiguous, more than one
// legal move matches".
std::string SanErrorText(SAN_ERROR error);

// A move read from text, or why none was.
struct SanReading {
  boost::optional<ChessMove> Move;
  SAN_ERROR Error = SAN_MALFORMED;
};

// The standard algebraic notation of a legal move of the side to move: "Nbd2", "exd6",
// "e8=Q+", "O-O-O#". Empty for a move that is not legal. The game is left as it was.
std::string ToSan(Game& game, const ChessMove& move);
// The same without the check or mate sign, which needs the position after the move.
std::string SanBeforeCheck(Game& game, const ChessMove& move);

// Reads SAN as real files hold it: "0-0", "e8Q" or "e8=q", a needless disambiguation, a
// missing "x", a missing or surplus "+" or "#", a trailing "e.p.", and the suffixes "!",
// "?", "!!", "??", "!?", "?!". Only moves legal for the side to move match.
SanReading ReadSan(Game& game, std::string_view text);

// Long algebraic notation as UCI writes it: "e2e4", "e7e8q", castling as the king's move.
std::string ToLan(const ChessMove& move);
// The move a text of that form names, without looking at any position.
boost::optional<ChessMove> ReadLan(std::string_view text);

}  // namespace tarnel::model::notation
