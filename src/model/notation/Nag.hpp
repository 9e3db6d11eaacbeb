#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnel::model::notation {

// An annotation glyph with the text players write for it.
struct NagSymbol {
  int Nag;
  const char* Text;
};
// The glyphs a review gives a move that lost winning chances: "?", "??" and "?!".
constexpr int kMistake = 2;
constexpr int kBlunder = 4;
constexpr int kDubiousMove = 6;

// The move's quality: "!", "?", "!!", "??", "!?", "?!" (1 to 6).
const std::vector<NagSymbol>& MoveSymbols();
// The position's assessment: "=", "+=", "=+", "±", "∓", "+−", "−+", "∞".
const std::vector<NagSymbol>& PositionSymbols();

// The SAN suffix of a move's quality ("!"), an assessment after a space (" ±"), or " $N".
std::string NagText(int nag);

// The glyph a suffix annotation stands for ("!?" is 5), or 0 for any other text.
int SuffixNag(std::string_view suffix);

}  // namespace tarnel::model::notation
