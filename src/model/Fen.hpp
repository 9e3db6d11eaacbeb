#pragma once

#include <boost/optional.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "model/Color.hpp"
#include "model/Coord.hpp"
#include "model/position/Position.hpp"
#include "model/position/PositionState.hpp"

namespace tarnel::model {

// The position every standard game starts from.
constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

enum FEN_ERROR {
  INVALID_FIELD_NUMBER,
  WRONG_ROW_NUMBER,
  TOO_MUCH_SQUARE,
  NOT_ENOUGH_SQUARE,
  INVALID_PIECE,
  WRONG_ACTIVE_COLOR,
  WRONG_CASTLING,
  WRONG_EN_PASSANT,
  WRONG_HALF_MOVE,
  WRONG_FULL_MOVE
};

// One FEN text, read and validated; the position it describes is a Position made from it.
class Fen {
 public:
  // Never throws: a bad text gives IsValid false and the code of the last failing check.
  // Four fields, or an EPD line (four fields and operations), read with the half-move clock 0
  // and the move number 1.
  explicit Fen(std::string fen);

  std::string GetFen() const;
  PositionState GetState() const;
  bool GetIsValid() const;
  FEN_ERROR GetError() const;
  std::string GetErrorMsg() const;
  // For a valid text, why its position cannot occur in a game ("Black is in check but White
  // is to move."); empty when it can. The reader itself takes any valid text: the rules
  // are tried on positions of a few pieces, and a history rebuilds its own positions. In
  // Chess960 a right to castle needs the king anywhere on its first rank.
  std::string GetImpossibility(bool chess960 = false) const;
  // Whether only Chess960 allows the text's castling rights (an X-FEN or Shredder-FEN of a
  // Chess960 position): the variant a bare position calls for.
  bool AllowsOnlyChess960() const;
  // The position of a valid text; for an invalid one, logged, the empty board with White to
  // move and both counters 0.
  Position GetPosition() const;
  // A valid text as the writer gives it, its full-move number 0 made 1.
  std::string GetCanonical() const;

  // Same position for the repetition rule: board, side to move, castling and en passant
  // fields equal; the two counters are ignored. A text of fewer fields is no position.
  bool ThreefoldCompare(Fen f) const;

 private:
  void Validate();
  void ValidateBoard();
  // False, with the row's error, for a row that does not hold eight squares of pieces.
  bool ValidateRow(std::string_view row);
  void ValidateCastling();
  void ValidateEnPassant();
  void Fail(FEN_ERROR error);
  void ReadState();

  static bool ContainsOnly(std::string_view s, std::string_view tokens);
  static bool IsInt(std::string_view s);
  static short CountSquares(std::string_view row);
  static short CountChar(std::string_view s, char c);
  static short ReadCounter(std::string_view s);

  FEN_ERROR Error = INVALID_FIELD_NUMBER;
  std::string FEN;
  std::vector<std::string> Fields;  // six, the counters completed when they were left out
  std::size_t FieldsGiven;
  bool IsValid = false;
  PositionState State;
};

// The same position with its castling field in Shredder-FEN; a text that is no valid FEN
// comes back as it was.
std::string WithShredderCastling(const std::string& fen);

}  // namespace tarnel::model
