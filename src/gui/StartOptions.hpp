#pragma once

#include <boost/filesystem/path.hpp>
#include <string>

namespace tarnel::gui {

constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// How one run of the board starts, as the command line asks.
struct StartOptions {
  // The engine that plays Black; when nothing is there the user moves both sides.
  boost::filesystem::path EnginePath = "./engine";
  // The position the game starts from, a valid FEN text.
  std::string Fen = kStartFen;
};

}  // namespace tarnel::gui
