#include "model/pieces/Piece.hpp"

namespace tarnel::model {

namespace {

// The standard tolower of the "C" locale, without a library call: this runs on every
// square of every board scan.
constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

Piece::Piece(COLOR c, short value) : C(c), Value(value) {}

COLOR Piece::GetColor() const { return C; }

short Piece::GetValue() const { return Value; }

bool Piece::IsA(char c) const { return Lower(c) == Lower(GetName()); }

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

char Piece::Letter(char upper) const { return C == WHITE ? upper : Lower(upper); }

}  // namespace tarnel::model
