#pragma once

#include <string>

namespace tarnel::gui {

// What the window's title names: the game's players, the file it is kept in, and whether it
// has changes not saved. An empty player or path, or a player "?", is not known.
struct ShownGame {
  std::string White;
  std::string Black;
  std::string Path;
  bool Modified = false;
};

// "Carlsen – Nepomniachtchi — wch21.pgn — Tarnel", "New game — Tarnel", with "*" in front
// while the game has changes not saved.
std::string WindowTitle(const ShownGame& game);

}  // namespace tarnel::gui
