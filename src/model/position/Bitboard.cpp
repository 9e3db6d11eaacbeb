/*
 * Fills the attack tables once, by walking the grid from every square, so that later lookups need
 * no edge tests. The rays come first, and the lines are then put together from pairs of opposite
 * rays.
 */
#include "model/position/Bitboard.hpp"

namespace tarnel::model {

namespace {

struct Step {
  int di;
  int dj;
};

// Towards higher squares first (down the grid or to the right), then their opposites.
constexpr Step kDirections[8] = {{1, 0},  {0, 1},  {1, 1},   {1, -1},
                                 {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}};
constexpr Step kKnightSteps[8] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2},
                                  {1, -2},  {1, 2},  {2, -1},  {2, 1}};

bool OnGrid(int i, int j) { return i >= 0 && i <= 7 && j >= 0 && j <= 7; }

Bitboard StepTargets(int square, const Step* steps, int count) {
  Bitboard targets = 0;
  for (int k = 0; k < count; ++k) {
    const int i = RowOf(square) + steps[k].di;
    const int j = FileOf(square) + steps[k].dj;
    if (OnGrid(i, j)) {
      targets |= Bit(SquareAt(i, j));
    }
  }
  return targets;
}

}  // namespace

// Filled during start-up: a static object of another source file that reads it in its own
// initialization could still find zeros.
const AttackTables kAttacks;

AttackTables::AttackTables() : Knight{}, King{}, Pawn{}, Ray{}, Between{}, Line{} {
  constexpr Step kWhitePawn[2] = {{-1, -1}, {-1, 1}};
  constexpr Step kBlackPawn[2] = {{1, -1}, {1, 1}};
  for (int square = 0; square < 64; ++square) {
    Knight[square] = StepTargets(square, kKnightSteps, 8);
    King[square] = StepTargets(square, kDirections, 8);
    Pawn[WHITE][square] = StepTargets(square, kWhitePawn, 2);
    Pawn[BLACK][square] = StepTargets(square, kBlackPawn, 2);
    for (int d = 0; d < 8; ++d) {
      Bitboard walked = 0;
      for (int i = RowOf(square) + kDirections[d].di, j = FileOf(square) + kDirections[d].dj;
           OnGrid(i, j); i += kDirections[d].di, j += kDirections[d].dj) {
        const int reached = SquareAt(i, j);
        // Stored before the reached square joins the walk, so both ends stay out: from square 0 to
        // 3 it holds 1 and 2.
        Between[square][reached] = walked;
        walked |= Bit(reached);
      }
      Ray[d][square] = walked;
    }
  }
  // Needs a second pass: directions 0 to 3 join with 4 to 7, whose rays are filled later in the
  // first.
  for (int square = 0; square < 64; ++square) {
    for (int d = 0; d < 8; ++d) {
      // Direction d + 4 is the opposite of d, which rests on the order of kDirections.
      const Bitboard whole = Ray[d][square] | Ray[(d + 4) % 8][square] | Bit(square);
      for (Bitboard on = Ray[d][square]; on != 0;) {
        Line[square][PopLowest(on)] = whole;
      }
    }
  }
}

}  // namespace tarnel::model
