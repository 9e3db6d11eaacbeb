#pragma once

#include <functional>
#include <string>
#include <utility>

#include "base/log.hpp"
#include "model/Coord.hpp"
#include "model/pieces/Piece.hpp"

namespace tarnel::model {

// One cell of the grid. The flag alone tells whether the square is occupied: emptying a
// square keeps its last content.
template <typename T>
struct Square {
  T content{};
  bool isEmpty = true;
};

// The letter a board dump and a board comparison use for a piece.
inline char ContentLetter(const PPiece& piece) { return piece->GetName(); }

// The fixed 8x8 grid, indexed [i][j]: row 0 is rank 8, column 0 is file a. It applies no
// chess rule: the rules live in the bitboard position; a grid of pieces serves FEN texts
// and the explanations of refused moves.
template <typename T>
class Board {
 public:
  Board() { clear(); }

  void clear() {
    foreach([this](Coord c) { clear(c); });
  }
  void clear(Coord c) { get(c)->isEmpty = true; }

  void set(Coord c, T value) {
    Square<T>* square = get(c);
    square->content = std::move(value);
    square->isEmpty = false;
  }

  // The content of src goes onto dst, whatever stood there; src keeps a copy, flagged empty.
  bool move(Coord src, Coord dst) {
    Square<T>* from = get(src);
    if (from->isEmpty) {
      BOOST_LOG_TRIVIAL(warning) << "You are trying to move a piece that do not exist on board: "
                                 << src.GetXY() << " to " << dst.GetXY();
      return false;
    }
    Square<T>* to = get(dst);
    from->isEmpty = true;
    to->content = from->content;
    to->isEmpty = false;
    return true;
  }

  bool isEmpty(Coord c) const { return get(c)->isEmpty; }

  // The content whatever the flag says.
  T& operator[](Coord c) { return get(c)->content; }
  const T& operator[](Coord c) const { return get(c)->content; }

  // Equal when the same squares are occupied by pieces of the same letters.
  bool operator==(const Board& other) const {
    bool same = true;
    foreach([&](Coord c) {
      const Square<T>* mine = get(c);
      const Square<T>* theirs = other.get(c);
      if (mine->isEmpty != theirs->isEmpty ||
          (!mine->isEmpty && ContentLetter(mine->content) != ContentLetter(theirs->content))) {
        same = false;
      }
    });
    return same;
  }
  bool operator!=(const Board& other) const { return !(*this == other); }

  // Eight lines of letters, rank 8 first, a dot for an empty square.
  std::string dump() const {
    std::string text;
    foreach([&](Coord c) {
      const Square<T>* square = get(c);
      text += square->isEmpty ? '.' : ContentLetter(square->content);
      if (c.j == 7) {
        text += '\n';
      }
    });
    return text;
  }

 protected:
  Square<T>* get(Coord c) { return &squares[c.i][c.j]; }
  const Square<T>* get(Coord c) const { return &squares[c.i][c.j]; }

 private:
  // a8, b8, ..., h8, a7, ..., h1.
  void foreach(const std::function<void(Coord)>& visit) const {
    for (short i = 0; i < 8; ++i) {
      for (short j = 0; j < 8; ++j) {
        visit(Coord(i, j));
      }
    }
  }

  Square<T> squares[8][8];
};

}  // namespace tarnel::model
