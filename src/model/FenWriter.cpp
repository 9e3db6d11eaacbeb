/*
 * Writes a position out as FEN text. The header's template does the placement and notes kings and
 * rooks on both back ranks, which the castling field here needs. The repetition text takes the
 * same path but stops before the counters, because they differ between equal positions.
 */
#include "model/FenWriter.hpp"

namespace tarnel::model {

namespace {

// Digits come out lowest first, so 120 is buffered as "021" and copied backwards. The do-while
// still gives one digit for 0, and a negative number is written as 0.
void AppendNumber(std::string& text, short number) {
  char digits[8];
  int size = 0;
  unsigned value = static_cast<unsigned>(number < 0 ? 0 : number);
  do {
    digits[size++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (size > 0) {
    text += digits[--size];
  }
}

}  // namespace

void AppendStateFields(std::string& text, const PositionState& state, const BackRank& white,
                       const BackRank& black, CastlingLetters letters, FenCounters counters) {
  text += state.ActiveColor == WHITE ? " w " : " b ";
  AppendCastlingField(text, state, white, black, letters);
  text += ' ';
  if (state.EnPassant) {
    text += state.EnPassant->GetX();
    text += state.EnPassant->GetY();
  } else {
    text += '-';
  }
  if (counters == FenCounters::Left) {
    return;
  }
  text += ' ';
  AppendNumber(text, state.HalfMove);
  text += ' ';
  AppendNumber(text, state.FullMove);
}

std::string FenText(const Position& position, CastlingLetters letters) {
  return WriteFen(
      position.Occupied(), [&](short i, short j) { return position.LetterAt(i * 8 + j); },
      position.State(), letters);
}

std::string RepetitionText(const Position& position, bool enPassantCounts) {
  PositionState state = position.State();
  if (!enPassantCounts) {
    state.EnPassant = boost::none;
  }
  return WriteFen(
      position.Occupied(), [&](short i, short j) { return position.LetterAt(i * 8 + j); }, state,
      CastlingLetters::XFen, FenCounters::Left);
}

}  // namespace tarnel::model
