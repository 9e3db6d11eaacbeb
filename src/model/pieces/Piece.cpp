#include "model/pieces/Piece.hpp"

#include <cctype>

namespace tarnel::model {

Piece::Piece(COLOR c, short value) : C(c), Value(value) {}

COLOR Piece::GetColor() const { return C; }

short Piece::GetValue() const { return Value; }

bool Piece::IsA(char c) const {
  return std::tolower(static_cast<unsigned char>(c)) ==
         std::tolower(static_cast<unsigned char>(GetName()));
}

bool Piece::IsLegalMove(Coord src, Coord dst) const {
  for (const vCoord& ray : GetLegalMoves(src)) {
    for (const Coord& square : ray) {
      if (square == dst) {
        return true;
      }
    }
  }
  return false;
}

char Piece::Letter(char upper) const {
  return C == WHITE ? upper : static_cast<char>(std::tolower(static_cast<unsigned char>(upper)));
}

boost::optional<vCoord> Piece::StepPath(Coord src, Coord dst) const {
  for (const vCoord& ray : GetLegalMoves(src)) {
    if (ray.front() == dst) {
      return vCoord{src, dst};
    }
  }
  return boost::none;
}

}  // namespace tarnel::model
