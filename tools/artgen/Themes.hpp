#pragma once

#include <string>
#include <vector>

#include "PieceSheet.hpp"
#include "SquareSheet.hpp"

namespace tarnel::artgen {

struct PieceTheme {
  std::string file;  // under the pieces directory
  PieceLook look;
};

struct SquareTheme {
  std::string file;  // under the boards directory
  SquareLook look;
};

const std::vector<PieceTheme>& PieceThemes();
const std::vector<SquareTheme>& SquareThemes();

}  // namespace tarnel::artgen
