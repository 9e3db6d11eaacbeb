/*
 * Reads a move given by its two squares in two steps: Parse reduces the text to plain long
 * algebraic form, then the move is looked up among the legal ones of the position. The two
 * failures are kept apart: none means the text has another form, while a reading without a move
 * means the form was right but no legal move fits.
 */
#include "model/notation/CoordinateMove.hpp"

#include <string>

#include "model/position/MoveForms.hpp"
#include "model/position/MoveGenerator.hpp"

namespace tarnel::model::notation {

namespace {

// substr gives what there is of a shorter text and throws nothing, so callers need not check the
// length.
bool IsSquare(std::string_view text) { return ReadSquare(text.substr(0, 2)).has_value(); }

// The text as "e2e4" or "e7e8q", and the piece letter in front of it, if any.
struct CoordinateText {
  char Piece = 0;
  std::string Lan;
};

boost::optional<CoordinateText> Parse(std::string_view text) {
  while (!text.empty() && (text.back() == '+' || text.back() == '#')) {
    text.remove_suffix(1);
  }
  CoordinateText parsed;
  // Only capitals count as piece letters: "Bf1xb5" loses its B, while "b1c3" keeps the b of its
  // file.
  if (!text.empty() && std::string_view("KQRBN").find(text.front()) != std::string_view::npos) {
    parsed.Piece = LowerLetter(text.front());
    text.remove_prefix(1);
  }
  if (!IsSquare(text)) {
    return boost::none;
  }
  parsed.Lan = std::string(text.substr(0, 2));
  text.remove_prefix(2);
  if (!text.empty() && (text.front() == '-' || text.front() == 'x')) {
    text.remove_prefix(1);
  }
  if (!IsSquare(text)) {
    return boost::none;
  }
  parsed.Lan += text.substr(0, 2);
  text.remove_prefix(2);
  if (!text.empty() && text.front() == '=') {
    text.remove_prefix(1);
  }
  // One character left is taken as the promotion piece, whatever it is; ReadLan judges it later.
  // "e7-e8=Q" arrives here as "Q" and leaves as "e7e8q".
  if (text.size() == 1) {
    parsed.Lan += LowerLetter(text.front());
  } else if (!text.empty()) {
    return boost::none;
  }
  return parsed;
}

}  // namespace

boost::optional<SanReading> ReadCoordinateMove(const Position& position, std::string_view text) {
  const boost::optional<CoordinateText> parsed = Parse(text);
  if (!parsed) {
    return boost::none;
  }
  const boost::optional<ChessMove> named = ReadLan(parsed->Lan);
  if (!named) {
    return boost::none;
  }
  SanReading reading;
  // Set in advance and not cleared when a move is found, so success is told by Move and not by
  // Error.
  reading.Error = SAN_ILLEGAL;
  const char piece = position.LetterAt(SquareOf(named->From));
  if (piece == 0 || (parsed->Piece != 0 && LowerLetter(piece) != parsed->Piece)) {
    return reading;
  }
  PositionMoves moves;
  LegalMoves(position, moves);
  // Castling also as the king taking its rook; the move read is the one the board gives.
  if (const auto legal = NamedLegalMove(moves, *named)) {
    reading.Move = ToChessMove(*legal);
  }
  return reading;
}

}  // namespace tarnel::model::notation
