#pragma once

#include <boost/filesystem/path.hpp>
#include <optional>
#include <string>

#include "model/Fen.hpp"

namespace tarnel::gui {

using model::kStartFen;

// How one run of the board starts, as the command line asks.
struct StartOptions {
  // The engine to play against in this run; without one, the engine of the settings.
  std::optional<boost::filesystem::path> EnginePath;
  // The position the game starts from, a valid FEN text.
  std::string Fen = kStartFen;
  // A PGN file whose game is shown at the start.
  std::optional<boost::filesystem::path> GamePath;
};

}  // namespace tarnel::gui
