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

// The glyphs of a palette, by group, each with the words it stands for.
struct NagChoice {
  int Nag;
  const char* Text;
  const char* Meaning;  // "White has the initiative"
};
struct NagGroup {
  const char* Name;  // "Move", "Position", "Time"
  std::vector<NagChoice> Choices;
};
// The move's quality; the position's assessment and its features (zugzwang, development,
// initiative, attack, compensation, counterplay); the time left.
const std::vector<NagGroup>& NagGroups();

// A move has one glyph of its quality (1 to 9) and one assessment (10 to 19): the same number
// for two glyphs of one of these, another for every other glyph.
int ExclusiveNags(int nag);

// The SAN suffix of a move's quality ("!"), another glyph of the palette after a space
// (" ±"), or " $N".
std::string NagText(int nag);

// The glyph a suffix annotation stands for ("!?" is 5), or 0 for any other text.
int SuffixNag(std::string_view suffix);

}  // namespace tarnel::model::notation
