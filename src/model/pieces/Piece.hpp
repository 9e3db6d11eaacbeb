#pragma once

#include <array>
#include <boost/optional.hpp>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "model/Coord.hpp"

namespace tarnel::model {

enum COLOR { BLACK = 0, WHITE = 1 };

inline COLOR Opposite(COLOR c) { return c == WHITE ? BLACK : WHITE; }

using vCoord = std::vector<Coord>;    // one ray, or one path
using vvCoord = std::vector<vCoord>;  // all rays of a piece from one square

// A piece knows its colour, its FEN letter and its movement pattern on an empty board;
// blocking, captures, castling, en passant and check belong to the rules analysis.
class Piece {
 public:
  // A direction as (change of i, change of j).
  struct Offset {
    int di;
    int dj;
  };
  template <std::size_t N>
  using Offsets = std::array<Offset, N>;

  Piece(COLOR c, short value);
  virtual ~Piece() = default;

  // The squares from src to dst in the order of travel, both included; none when the
  // piece cannot go there.
  virtual boost::optional<vCoord> GetPath(Coord src, Coord dst) const = 0;
  // The rays the piece could travel from src on an empty board; never src itself.
  virtual vvCoord GetLegalMoves(Coord src) const = 0;
  // The FEN letter: upper case for White.
  virtual char GetName() const = 0;

  COLOR GetColor() const;
  short GetValue() const;
  // Same letter, ignoring case: IsA('k') holds for both kings.
  bool IsA(char c) const;
  bool IsLegalMove(Coord src, Coord dst) const;

 protected:
  static bool OnBoard(int i, int j) { return i >= 0 && i <= 7 && j >= 0 && j <= 7; }
  // The letter in the case of the piece's colour.
  char Letter(char upper) const;

  // One ray of one square for each offset that stays on the board (king, knight).
  template <std::size_t N>
  static vvCoord StepRays(Coord src, const Offsets<N>& offsets) {
    vvCoord rays;
    rays.reserve(N);
    for (const Offset& o : offsets) {
      if (OnBoard(src.i + o.di, src.j + o.dj)) {
        rays.push_back({Coord(src.i + o.di, src.j + o.dj)});
      }
    }
    return rays;
  }

  // The ray from the square next to src outwards to the edge, for each direction; empty
  // rays are left out (bishop).
  template <std::size_t N>
  static vvCoord SlideRays(Coord src, const Offsets<N>& directions) {
    vvCoord rays;
    rays.reserve(N);
    for (const Offset& d : directions) {
      vCoord ray;
      ray.reserve(7);
      for (int i = src.i + d.di, j = src.j + d.dj; OnBoard(i, j); i += d.di, j += d.dj) {
        ray.push_back(Coord(i, j));
      }
      if (!ray.empty()) {
        rays.push_back(std::move(ray));
      }
    }
    return rays;
  }

  // Walks each direction in turn from src to the edge; the first walk that reaches dst
  // gives the path (bishop, rook).
  template <std::size_t N>
  static boost::optional<vCoord> SlidePath(Coord src, Coord dst, const Offsets<N>& directions) {
    for (const Offset& d : directions) {
      int i = src.i + d.di;
      int j = src.j + d.dj;
      int steps = 1;
      for (; OnBoard(i, j); i += d.di, j += d.dj, ++steps) {
        if (i == dst.i && j == dst.j) {
          vCoord path;
          path.reserve(steps + 1);
          for (int k = 0; k <= steps; ++k) {
            path.push_back(Coord(src.i + k * d.di, src.j + k * d.dj));
          }
          return path;
        }
      }
    }
    return boost::none;
  }

  // The two-square path src, dst when one of the single-square rays of StepRays leads to
  // dst (king, knight).
  template <std::size_t N>
  static boost::optional<vCoord> StepPath(Coord src, Coord dst, const Offsets<N>& offsets) {
    for (const Offset& o : offsets) {
      if (src.i + o.di == dst.i && src.j + o.dj == dst.j) {
        return vCoord{src, dst};
      }
    }
    return boost::none;
  }

  COLOR C;
  short Value;
};

using PPiece = std::shared_ptr<Piece>;

}  // namespace tarnel::model
