/*
 * Edits a position by hand, with the pieces in Squares and everything else in State. Changes to
 * the pieces or the side to move end by testing the held castling rights and the en passant square
 * against what the board now offers, and drop those that fail. ReadFen replaces both halves at
 * once and leaves castling rights unfiltered. GetFen joins the halves into one text, and Problem
 * judges that text.
 */
#include "model/setup/PositionSetup.hpp"

#include <algorithm>

#include "model/FenWriter.hpp"
#include "model/PositionCheck.hpp"
#include "model/notation/GameText.hpp"
#include "model/position/Bitboard.hpp"

namespace tarnel::model {

namespace {

COLOR SideOf(CASTLING_RIGHT right) {
  return right == WHITE_KING_SIDE || right == WHITE_QUEEN_SIDE ? WHITE : BLACK;
}

bool IsKingSide(CASTLING_RIGHT right) {
  return right == WHITE_KING_SIDE || right == BLACK_KING_SIDE;
}

// The field of the state that holds the right: a bool& or a const bool&.
template <typename State>
auto& RightIn(State& state, CASTLING_RIGHT right) {
  switch (right) {
    case WHITE_KING_SIDE:
      return state.WhiteKingCastling;
    case WHITE_QUEEN_SIDE:
      return state.WhiteQueenCastling;
    case BLACK_KING_SIDE:
      return state.BlackKingCastling;
    case BLACK_QUEEN_SIDE:
      break;
  }
  return state.BlackQueenCastling;
}

}  // namespace

PositionSetup::PositionSetup() { State.FullMove = 1; }

void PositionSetup::Put(Coord square, char letter) {
  Squares.Put(SquareOf(square), letter);
  DropWhatIsNotAllowed();
}

void PositionSetup::Remove(Coord square) {
  Squares.Put(SquareOf(square), 0);
  DropWhatIsNotAllowed();
}

void PositionSetup::Move(Coord from, Coord to) {
  const char letter = Squares.LetterAt(SquareOf(from));
  // With equal squares the second Put below would erase the piece just placed, so such a move has
  // to do nothing.
  if (from != to && letter != 0) {
    Squares.Put(SquareOf(to), letter);
    Squares.Put(SquareOf(from), 0);
    DropWhatIsNotAllowed();
  }
}

void PositionSetup::Clear() {
  // Only the pieces are reset; the side to move and the counters in State stay as they were.
  Squares = Position();
  DropWhatIsNotAllowed();
}

void PositionSetup::SetStartPosition() { ReadFen(kStartFen); }

boost::optional<char> PositionSetup::PieceAt(Coord square) const {
  const char letter = Squares.LetterAt(SquareOf(square));
  if (letter == 0) {
    return boost::none;
  }
  return letter;
}

void PositionSetup::SetSideToMove(COLOR side) {
  State.ActiveColor = side;
  // The en passant squares offered depend on the side to move, so one held for the other side may
  // no longer stand.
  DropWhatIsNotAllowed();
}

std::vector<CASTLING_RIGHT> PositionSetup::OfferedCastling() const {
  std::vector<CASTLING_RIGHT> offered;
  for (const CastlingRightName& name : kCastlingRights) {
    const CASTLING_RIGHT right = name.Right;
    if (CastlingAllowed(Squares, SideOf(right), IsKingSide(right))) {
      offered.push_back(right);
    }
  }
  return offered;
}

bool PositionSetup::HasCastling(CASTLING_RIGHT right) const { return RightIn(State, right); }

void PositionSetup::SetCastling(CASTLING_RIGHT right, bool held) {
  const std::vector<CASTLING_RIGHT> offered = OfferedCastling();
  const bool allowed = std::find(offered.begin(), offered.end(), right) != offered.end();
  // Clearing a right works whether or not it is offered; only granting needs the offer.
  RightIn(State, right) = held && allowed;
}

std::vector<Coord> PositionSetup::OfferedEnPassant() const {
  return EnPassantTargets(Squares, State.ActiveColor);
}

void PositionSetup::SetEnPassant(boost::optional<Coord> square) {
  const std::vector<Coord> offered = OfferedEnPassant();
  // No square is accepted at any time; a square that is not offered leaves the earlier choice in
  // place.
  if (!square || std::find(offered.begin(), offered.end(), *square) != offered.end()) {
    State.EnPassant = square;
  }
}

void PositionSetup::SetMoveNumber(int number) {
  // Clamping comes before the narrowing to short: 40000 becomes 32767 instead of overflowing, and
  // 0 becomes 1.
  State.FullMove = static_cast<short>(std::clamp(number, 1, int{kCounterLimit}));
}

std::string PositionSetup::GetFen() const {
  // A copy takes the state, since whatever state Squares carries itself is not kept in step with
  // State.
  Position position = Squares;
  position.SetState(State);
  return FenText(position);
}

std::string PositionSetup::ReadFen(const std::string& text) {
  const Fen fen(text);
  if (!fen.GetIsValid()) {
    return "The text is not a valid FEN: " + notation::Sentence(fen.GetErrorMsg());
  }
  Squares = fen.GetPosition();
  State = fen.GetState();
  State.FullMove = std::max<short>(State.FullMove, 1);
  // The square a double step leaves, written whether or not a pawn can take on it, means
  // nothing more than no square when none can; an impossible one is told as such.
  if (fen.GetImpossibility().empty()) {
    DropUselessEnPassant();
  }
  return "";
}

std::string PositionSetup::Problem() const { return Fen(GetFen()).GetImpossibility(); }

void PositionSetup::DropWhatIsNotAllowed() {
  for (const CastlingRightName& name : kCastlingRights) {
    const CASTLING_RIGHT right = name.Right;
    // Setting a right to its present value runs it through the offer again, so a held right may
    // fall but a dropped one never comes back.
    SetCastling(right, RightIn(State, right));
  }
  DropUselessEnPassant();
}

void PositionSetup::DropUselessEnPassant() {
  if (State.EnPassant) {
    const std::vector<Coord> offered = OfferedEnPassant();
    if (std::find(offered.begin(), offered.end(), *State.EnPassant) == offered.end()) {
      State.EnPassant = boost::none;
    }
  }
}

}  // namespace tarnel::model
