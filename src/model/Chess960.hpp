#pragma once

#include <boost/optional.hpp>
#include <string>

namespace tarnel::model {

constexpr int kChess960Positions = 960;
// The number of the usual starting position.
constexpr int kUsualStartNumber = 518;

// The starting position of that number (0-959) in the usual numbering, as FEN with the
// castling rights of both outermost rooks; White to move.
std::string Chess960Fen(int number);
// The number a person typed: a whole number from 0 to 959 in decimal digits; none otherwise.
boost::optional<int> ReadChess960Number(const std::string& text);
// A number drawn uniformly from 0-959.
int RandomChess960Number();

}  // namespace tarnel::model
