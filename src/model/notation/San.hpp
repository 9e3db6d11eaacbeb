#pragma once

#include <boost/optional.hpp>
#include <string>
#include <string_view>

#include "model/ChessMove.hpp"
#include "model/History.hpp"
#include "model/position/Position.hpp"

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
// "e8=Q+", "O-O-O#". Empty for a move that is not legal.
std::string ToSan(const Position& before, const ChessMove& move);
// The same without the check or mate sign, which needs the position after the move. A pawn's
// move onto its last rank without a piece letter is written without one ("e8").
std::string SanBeforeCheck(const Position& before, const ChessMove& move);
// "+" when the side to move in the position is in check, "#" when it is mated, else empty.
std::string CheckSign(const Position& after);
// The SAN of the move that led to the node, written from its parent's position and its own;
// empty on the first position.
std::string SanOf(const GameState& node);

// Reads SAN as real files hold it: "0-0", "e8Q" or "e8=q", a needless disambiguation, a
// missing "x", a missing or surplus "+" or "#", a trailing "e.p.", and the suffixes "!",
// "?", "!!", "??", "!?", "?!". Only moves legal for the side to move match.
SanReading ReadSan(const Position& position, std::string_view text);

// Long algebraic notation as UCI writes it: "e2e4", "e7e8q", castling as the king's move.
std::string ToLan(const ChessMove& move);
// The move a text of that form names, without looking at any position.
boost::optional<ChessMove> ReadLan(std::string_view text);

}  // namespace tarnel::model::notation
