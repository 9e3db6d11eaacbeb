#pragma once

#include <boost/optional.hpp>
#include <string>
#include <vector>

#include "base/Translation.hpp"
#include "model/Color.hpp"
#include "model/Coord.hpp"
#include "model/Fen.hpp"
#include "model/position/Position.hpp"

namespace tarnel::model {

enum CASTLING_RIGHT { WHITE_KING_SIDE, WHITE_QUEEN_SIDE, BLACK_KING_SIDE, BLACK_QUEEN_SIDE };

// Each right with the words a player reads for it.
struct CastlingRightName {
  CASTLING_RIGHT Right;
  const char* Label;
};
constexpr CastlingRightName kCastlingRights[] = {{WHITE_KING_SIDE, ToTranslate("White O-O")},
                                                 {WHITE_QUEEN_SIDE, ToTranslate("White O-O-O")},
                                                 {BLACK_KING_SIDE, ToTranslate("Black O-O")},
                                                 {BLACK_QUEEN_SIDE, ToTranslate("Black O-O-O")}};

// A position being set up by hand: pieces put, moved and taken off one by one, the side to
// move, the castling rights, the en passant square and the move number. A change of the
// pieces drops the castling rights and the en passant square they no longer allow; a FEN
// text read is taken as it stands, so that Problem can say what is wrong with it.
class PositionSetup {
 public:
  // An empty board, White to move, move 1.
  PositionSetup();

  // letter is one of the twelve FEN piece letters; it replaces what stood on the square.
  void Put(Coord square, char letter);
  void Remove(Coord square);
  // The piece on from goes onto to, whatever stood there; nothing happens from an empty square.
  void Move(Coord from, Coord to);
  void Clear();
  void SetStartPosition();
  // The FEN letter of the piece on the square; none when it is empty.
  boost::optional<char> PieceAt(Coord square) const;

  COLOR GetSideToMove() const { return State.ActiveColor; }
  void SetSideToMove(COLOR side);

  // The rights the kings and rooks on their first squares allow, in the order of the enum.
  std::vector<CASTLING_RIGHT> OfferedCastling() const;
  bool HasCastling(CASTLING_RIGHT right) const;
  // A right that is not offered cannot be given.
  void SetCastling(CASTLING_RIGHT right, bool held);

  // The squares a pawn of the side to move could take en passant on: behind a pawn of the
  // other side that may just have made its double step, beside a pawn of the side to move.
  std::vector<Coord> OfferedEnPassant() const;
  boost::optional<Coord> GetEnPassant() const { return State.EnPassant; }
  // A square that is not offered cannot be given.
  void SetEnPassant(boost::optional<Coord> square);

  int GetMoveNumber() const { return State.FullMove; }
  // From 1 up.
  void SetMoveNumber(int number);

  std::string GetFen() const;
  // Takes the position of a valid FEN text and gives an empty text; otherwise gives the
  // sentence that says why the text is no FEN and keeps the position as it was.
  std::string ReadFen(const std::string& text);
  // Why the position cannot be played, as a sentence; empty when it can.
  std::string Problem() const;

 private:
  void DropWhatIsNotAllowed();
  void DropUselessEnPassant();

  // The pieces alone: the fields besides the placement are State's.
  Position Squares;
  PositionState State;
};

}  // namespace tarnel::model
