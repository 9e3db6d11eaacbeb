#pragma once

#include <memory>
#include <vector>

#include <boost/optional.hpp>

#include "model/Coord.hpp"

namespace tarnel::model {

enum COLOR { BLACK = 0, WHITE = 1 };

using vCoord = std::vector<Coord>;   // one ray, or one path
using vvCoord = std::vector<vCoord>; // all rays of a piece from one square

// A piece knows its colour, its FEN letter and its movement pattern on an empty board;
// blocking, captures, castling, en passant and check belong to the rules analysis.
class Piece {
 public:
  Piece(COLOR c, short value);
  virtual ~Piece() = default;

  // The squares from src to dst in the order of travel, both included; none when the
  // piece cannot go there.
  virtual boost::optional<vCoord> GetPath(Coord src, Coord dst) = 0;
  // The rays the piece could travel from src on an empty board.
  virtual vvCoord GetLegalMoves(Coord src) = 0;
  // The FEN letter: upper case for White.
  virtual char GetName() = 0;

  COLOR GetColor() const;
  short GetValue() const;
  bool IsA(char c);
  bool IsLegalMove(Coord src, Coord dst);

 protected:
  COLOR C;
  short Value;
};

using PPiece = std::shared_ptr<Piece>;

}  // namespace tarnel::model
