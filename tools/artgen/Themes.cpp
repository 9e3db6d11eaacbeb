#include "Themes.hpp"

namespace tarnel::artgen {

namespace {

const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kFreeSerif[] = "/usr/share/fonts/truetype/freefont/FreeSerif.ttf";

}  // namespace

const std::vector<PieceTheme>& PieceThemes() {
  static const std::vector<PieceTheme> themes = {
      // Ivory and charcoal: the board's default.
      {"mirel_bases.png",
       {kDejaVu, "DejaVu Sans", 0.9,
        FilledSide(Hex(0xefeae0), 1.8, Hex(0xd6d0c2), {Hex(0x3c3c3c), Hex(0x161616)}),
        OutlinedSide(Hex(0x1c1c1c), 3.0, {Hex(0xfdfaf2), Hex(0xe4dac4)})}},
      // Pure black and white with heavy outlines, for small boards.
      {"bold_contrast.png",
       {kDejaVu, "DejaVu Sans", 0.9,
        FilledSide(Hex(0xffffff), 4.0, Hex(0xffffff), {Hex(0x000000), Hex(0x000000)}),
        OutlinedSide(Hex(0x000000), 6.0, {Hex(0xffffff), Hex(0xffffff)})}},
      // Serif pieces in ebony and old ivory.
      {"serif_ebony.png",
       {kFreeSerif, "FreeSerif", 1.0,
        FilledSide(Hex(0xf3e6c8), 2.0, Hex(0xe8d6ae), {Hex(0x4a2e1c), Hex(0x1e120a)}),
        OutlinedSide(Hex(0x3a2414), 3.0, {Hex(0xfff8e6), Hex(0xead2a0)})}},
      // Ruby against pearl with a navy line.
      {"ruby_pearl.png",
       {kDejaVu, "DejaVu Sans", 0.9,
        FilledSide(Hex(0xfbe4ea), 2.2, Hex(0xf4c6d2), {Hex(0xa8203a), Hex(0x5a0a1c)}),
        OutlinedSide(Hex(0x1a2450), 3.0, {Hex(0xffffff), Hex(0xd8def0)})}},
  };
  return themes;
}

const std::vector<SquareTheme>& SquareThemes() {
  static const std::vector<SquareTheme> themes = {
      {"mirel_green.png", {Hex(0x6d8f4f), Hex(0xeeecd2), Surface::kPlain}},
      {"walnut_grain.png", {Hex(0xa06e44), Hex(0xe6c89a), Surface::kWoodGrain}},
      {"slate_blue.png", {Hex(0x6a819a), Hex(0xd6dee6), Surface::kSheen}},
  };
  return themes;
}

}  // namespace tarnel::artgen
