#include "model/Chess960.hpp"

#include <random>

#include "base/Contract.hpp"

namespace tarnel::model {

namespace {

// The ten ways of putting two knights on five empty squares, in the numbering's order.
constexpr int kKnightPairs[10][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2},
                                     {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};

// Puts the letter on the k-th still empty file, counting from a.
void PutOnEmpty(std::string& row, int k, char letter) {
  for (char& square : row) {
    if (square == 0 && k-- == 0) {
      square = letter;
      return;
    }
  }
}

}  // namespace

// The number is read digit by digit: the light-squared bishop's file (b, d, f, h), the
// dark-squared bishop's (a, c, e, g), the queen among the six free files, the knights among
// the five left; rook, king and rook take the last three in that order.
std::string Chess960Fen(int number) {
  TN_ASSERT(number >= 0 && number < kChess960Positions);
  std::string row(8, '\0');
  int n = number;
  row[2 * (n % 4) + 1] = 'B';
  n /= 4;
  row[2 * (n % 4)] = 'B';
  n /= 4;
  PutOnEmpty(row, n % 6, 'Q');
  n /= 6;
  PutOnEmpty(row, kKnightPairs[n][1], 'N');
  PutOnEmpty(row, kKnightPairs[n][0], 'N');
  PutOnEmpty(row, 0, 'R');
  PutOnEmpty(row, 0, 'K');
  PutOnEmpty(row, 0, 'R');
  std::string black = row;
  for (char& c : black) {
    c = static_cast<char>(c - 'A' + 'a');
  }
  return black + "/pppppppp/8/8/8/8/PPPPPPPP/" + row + " w KQkq - 0 1";
}

boost::optional<int> ReadChess960Number(const std::string& text) {
  if (text.empty() || text.size() > 3) {
    return boost::none;
  }
  int number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return boost::none;
    }
    number = number * 10 + (c - '0');
  }
  if (number >= kChess960Positions) {
    return boost::none;
  }
  return number;
}

int RandomChess960Number() {
  std::random_device seed;
  std::mt19937 generator(seed());
  return std::uniform_int_distribution<int>(0, kChess960Positions - 1)(generator);
}

}  // namespace tarnel::model
