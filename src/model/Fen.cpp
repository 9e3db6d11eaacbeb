/*
 * Takes a FEN or EPD text apart, checks it and turns it into a PositionState and a Position. The
 * constructor does the work in a fixed order: split, complete the counters, validate, and read the
 * state only if all checks passed. The other methods work from the stored fields and state.
 * Validation judges how the fields are written; whether the position could arise in a game is
 * asked separately through GetImpossibility.
 */
#include "model/Fen.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/log.hpp"
#include "model/Castling.hpp"
#include "model/FenWriter.hpp"
#include "model/PositionCheck.hpp"

namespace tarnel::model {

namespace {

// Splits at every separator; two separators in a row give an empty piece.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  pieces.reserve(6);
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end = text.find(separator, start);
    if (end == std::string::npos) {
      pieces.emplace_back(text, start);
      return pieces;
    }
    pieces.emplace_back(text, start, end - start);
    start = end + 1;
  }
}

// An EPD line holds the first four fields of a FEN and then its operations, each ended by a
// semicolon ("bm Nf3; id \"WAC.001\";"); a FEN
// may leave out its two counters. Either reads as a FEN whose clock is 0 and whose move number
// is 1. Any other count of fields stays as it is, for the check of the count to refuse.
void CompleteCounters(std::vector<std::string>& fields) {
  // "bm Nf3;" after four fields makes six, so the count alone can't tell an EPD line from a FEN;
  // the closing semicolon does.
  const bool epd = fields.size() > 4 && !fields.back().empty() && fields.back().back() == ';';
  if (fields.size() == 4 || epd) {
    fields.resize(4);
    fields.emplace_back("0");
    fields.emplace_back("1");
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// FEN counts a run of empty squares with one digit from 1 to 8: "08" or "44" is no row.
std::string BadRowWriting(const std::string& placement) {
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end = placement.find('/', start);
    // For the last row end is npos, and substr cuts the oversized length down to what is left.
    const std::string row = placement.substr(start, end - start);
    for (std::size_t k = 0; k < row.size(); ++k) {
      // "44" adds up to eight squares and so passes ValidateRow; only this test catches it.
      if (row[k] == '0' || (IsDigit(row[k]) && k + 1 < row.size() && IsDigit(row[k + 1]))) {
        return "The row \"" + row +
               "\" is not written as FEN writes it: a run of empty squares is one digit from 1 "
               "to 8.";
      }
    }
    if (end == std::string::npos) {
      return "";
    }
    start = end + 1;
  }
}

}  // namespace

// FieldsGiven is counted before CompleteCounters changes the fields, so that the error message
// names the number in the text as given.
Fen::Fen(std::string fen)
    : FEN(std::move(fen)), Fields(SplitAt(FEN, ' ')), FieldsGiven(Fields.size()), IsValid(true) {
  CompleteCounters(Fields);
  Validate();
  if (IsValid) {
    ReadState();
  } else {
    BOOST_LOG_TRIVIAL(warning) << "Invalid FEN used in Fen class constructor: " << FEN;
  }
}

void Fen::Fail(FEN_ERROR error) {
  Error = error;
  IsValid = false;
}

// Every check after the field count runs, so Error ends with the last one that failed.
void Fen::Validate() {
  // The checks below index Fields up to 5, so a wrong count must end here.
  if (Fields.size() != 6) {
    Fail(INVALID_FIELD_NUMBER);
    return;
  }
  ValidateBoard();
  // This also lets an empty field or "wb" through; GetImpossibility insists on the single letter.
  if (!ContainsOnly(Fields[1], "wb")) {
    Fail(WRONG_ACTIVE_COLOR);
  }
  ValidateCastling();
  ValidateEnPassant();
  if (!IsInt(Fields[4])) {
    Fail(WRONG_HALF_MOVE);
  }
  if (!IsInt(Fields[5])) {
    Fail(WRONG_FULL_MOVE);
  }
}

void Fen::ValidateBoard() {
  const std::string& board = Fields[0];
  if (CountChar(board, '/') != 7) {
    Fail(WRONG_ROW_NUMBER);
  }
  std::string_view rest(board);
  // Stops at the first bad row, so a later row can't replace its error.
  for (;;) {
    const std::string_view::size_type end = rest.find('/');
    if (!ValidateRow(rest.substr(0, end)) || end == std::string_view::npos) {
      return;
    }
    rest.remove_prefix(end + 1);
  }
}

bool Fen::ValidateRow(std::string_view row) {
  // The count is judged before the letters: a row of nine squares with an unknown letter reports
  // TOO_MUCH_SQUARE. Any character but a digit counts as one square.
  const short squares = CountSquares(row);
  if (squares > 8) {
    Fail(TOO_MUCH_SQUARE);
  } else if (squares < 8) {
    Fail(NOT_ENOUGH_SQUARE);
  } else if (!ContainsOnly(row, "rnbkqpRNBKQP0123456789")) {
    Fail(INVALID_PIECE);
  } else {
    return true;
  }
  return false;
}

void Fen::ValidateCastling() {
  if (!IsCastlingField(Fields[2])) {
    Fail(WRONG_CASTLING);
  }
}

// Only a square name of exactly two characters is accepted besides "-".
void Fen::ValidateEnPassant() {
  const std::string& field = Fields[3];
  if (field == "-") {
    return;
  }
  if (!ReadSquare(field)) {
    Fail(WRONG_EN_PASSANT);
  }
}

void Fen::ReadState() {
  if (!IsValid) {
    return;
  }
  PositionState state;
  state.ActiveColor = ContainsOnly(Fields[1], "w") ? WHITE : BLACK;
  const std::string& board = Fields[0];
  // The placement starts with rank 8, so White's back rank is the last row and Black's the first.
  const std::string_view lastRow = std::string_view(board).substr(board.rfind('/') + 1);
  const std::string_view firstRow = std::string_view(board).substr(0, board.find('/'));
  ReadCastlingField(Fields[2], BackRankOfRow(lastRow, 'K', 'R'), BackRankOfRow(firstRow, 'k', 'r'),
                    state);
  if (!ContainsOnly(Fields[3], "-")) {
    // ValidateEnPassant has accepted the name, so the range contract of Coord holds here.
    state.EnPassant = Coord(Fields[3]);
  }
  state.HalfMove = ReadCounter(Fields[4]);
  // Some programs number the first move 0; the count of moves starts at 1.
  state.FullMove = std::max<short>(ReadCounter(Fields[5]), 1);
  State = state;
}

std::string Fen::GetFen() const { return FEN; }

PositionState Fen::GetState() const { return State; }

bool Fen::GetIsValid() const { return IsValid; }

FEN_ERROR Fen::GetError() const { return Error; }

std::string Fen::GetErrorMsg() const {
  switch (Error) {
    case INVALID_FIELD_NUMBER:
      return "A FEN has six fields separated by spaces (the placement of the pieces, the side to "
             "move, the castling rights, the en passant square, the half-move clock and the move "
             "number), or the first four of them; this text has " +
             std::to_string(FieldsGiven) + ".";
    case WRONG_ROW_NUMBER:
      return "Wrong number of row in the board field";
    case TOO_MUCH_SQUARE:
      return "Too much squares in a row, in the board field";
    case NOT_ENOUGH_SQUARE:
      return "Not enough squares in a row, in the board field";
    case INVALID_PIECE:
      return "Wrong piece use in the board field";
    case WRONG_ACTIVE_COLOR:
      return "Bad active color field";
    case WRONG_CASTLING:
      return "Bad castling field used";
    case WRONG_EN_PASSANT:
      return "Bad en passant field";
    case WRONG_HALF_MOVE:
      return "Bad half move field";
    case WRONG_FULL_MOVE:
      return "Bad full move field";
  }
  return "Unknown";
}

std::string Fen::GetImpossibility(bool chess960) const {
  // An empty answer here is no approval of the text: for an invalid one the reason is in
  // GetErrorMsg.
  if (!IsValid) {
    return "";
  }
  if (std::string problem = BadRowWriting(Fields[0]); !problem.empty()) {
    return problem;
  }
  if (Fields[1] != "w" && Fields[1] != "b") {
    return "The side to move is written \"" + Fields[1] + "\"; it is \"w\" or \"b\".";
  }
  return ImpossiblePosition(GetPosition(), State, chess960);
}

bool Fen::AllowsOnlyChess960() const { return IsValid && OnlyChess960Allows(GetPosition(), State); }

// An invalid text gives a default Position and a line in the log.
Position Fen::GetPosition() const {
  Position position;
  if (!IsValid) {
    BOOST_LOG_TRIVIAL(error) << "Can't build board: " << GetErrorMsg();
    return position;
  }
  // Squares count from a8 (0) along each row to h1 (63). Validation found eight rows of eight
  // squares, so Put stays within that range.
  int square = 0;
  for (char c : std::string_view(Fields[0])) {
    if (c == '/') {
      // Rounds up to the start of a row; after a full row the count is already there, as (8 + 7) /
      // 8 * 8 is 8.
      square = (square + 7) / 8 * 8;
    } else if (c >= '0' && c <= '9') {
      square += c - '0';
    } else {
      position.Put(square++, c);
    }
  }
  position.SetState(State);
  return position;
}

std::string Fen::GetCanonical() const { return FenText(GetPosition()); }

bool Fen::ThreefoldCompare(Fen f) const {
  if (Fields.size() < 4 || f.Fields.size() < 4) {
    return false;
  }
  // Compares the text of placement, side, castling and en passant, and ignores the counters. The
  // same rights written "KQkq" and "HAha" therefore count as different.
  return std::equal(Fields.begin(), Fields.begin() + 4, f.Fields.begin());
}

bool Fen::ContainsOnly(std::string_view s, std::string_view tokens) {
  return s.find_first_not_of(tokens) == std::string_view::npos;
}

// An empty text passes too; ReadCounter turns it into 0.
bool Fen::IsInt(std::string_view s) { return ContainsOnly(s, "0123456789"); }

short Fen::CountSquares(std::string_view row) {
  int squares = 0;
  for (char c : row) {
    squares += (c >= '0' && c <= '9') ? c - '0' : 1;
    // Stopping at the limit keeps the cast from wrapping: a row of 65544 letters would otherwise
    // come out as 8 and pass for a full one.
    if (squares > kCounterLimit) {
      return kCounterLimit;
    }
  }
  return static_cast<short>(squares);
}

short Fen::CountChar(std::string_view s, char c) {
  const auto count = std::count(s.begin(), s.end(), c);
  // Capped for the same reason: 65543 slashes would wrap to the 7 that ValidateBoard expects.
  return static_cast<short>(std::min<decltype(count)>(count, kCounterLimit));
}

// A decimal number of digits only; the empty field reads 0, larger numbers stop at 32767.
short Fen::ReadCounter(std::string_view s) {
  int value = 0;
  for (char c : s) {
    // The cap applies at every digit, so value never exceeds 32767 before the next multiplication
    // and int can't overflow however long the field is. "99999" goes through 9999 and ends at
    // 32767.
    value = std::min(value * 10 + (c - '0'), int{kCounterLimit});
  }
  return static_cast<short>(value);
}

// A text that is no valid FEN comes back unchanged; a valid one is written anew from its position,
// so its counters are filled in if they were left out.
std::string WithShredderCastling(const std::string& fen) {
  const Fen read(fen);
  if (!read.GetIsValid()) {
    return fen;
  }
  return FenText(read.GetPosition(), CastlingLetters::Shredder);
}

}  // namespace tarnel::model
