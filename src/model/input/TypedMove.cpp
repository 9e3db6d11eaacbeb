/*
 * Turns what a player typed into a move or a sentence of refusal. Long algebraic is tried first
 * and SAN only when that does not read, so text naming two squares is refused in the words the
 * board uses, and other text in those of the SAN reader.
 */
#include "model/input/TypedMove.hpp"

#include <boost/algorithm/string/trim.hpp>

#include "base/Translation.hpp"
#include "model/MoveRefusal.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model {

namespace {

TypedMove Refused(const std::string& text, const std::string& why) {
  return {boost::none, Filled(Translated("\"%1%\" cannot be played: %2%."), {text, why})};
}

TypedMove ReadLongAlgebraic(Game& game, const std::string& text, const ChessMove& move) {
  if (const auto refusal = MoveRefusal(game.GetPosition(), move.From, move.To)) {
    return {boost::none, *refusal};  // as a move dropped on the board is refused
  }
  ChessMove played = move;
  const bool promotes = game.IsPromotion(move.From, move.To);
  // Asked only once the move itself has passed MoveRefusal, so a pawn that cannot get there is
  // refused for that reason and not for a missing piece.
  if (promotes && played.Promotion == 0) {
    return Refused(text, Filled(Translated("name the piece the pawn becomes, as in \"%1%\""),
                                {notation::ToLan(ChessMove{move.From, move.To, 'q'})}));
  }
  // A promotion piece read with a move that does not promote is dropped, not refused.
  if (!promotes) {
    played.Promotion = 0;
  }
  return {played, ""};
}

}  // namespace

TypedMove ReadTypedMove(Game& game, std::string_view typed) {
  const std::string text = boost::algorithm::trim_copy(std::string(typed));
  if (text.empty()) {
    return {boost::none, Translated("Type a move, such as \"Nf3\" or \"g1f3\", then Enter.")};
  }
  if (const auto move = notation::ReadLan(text); move && move->From != move->To) {
    return ReadLongAlgebraic(game, text, *move);
  }
  const notation::SanReading reading = notation::ReadSan(game.GetPosition(), text);
  if (!reading.Move) {
    return Refused(text, notation::SanErrorText(reading.Error));
  }
  return {reading.Move, ""};
}

}  // namespace tarnel::model
