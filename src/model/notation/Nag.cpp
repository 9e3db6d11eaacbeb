/*
 * Holds the palette of annotation glyphs and translates between their numbers and their texts. One
 * static table feeds the rest: the symbol lists are prefixes of its groups, and the lookups search
 * those lists or the whole table.
 */
#include "model/notation/Nag.hpp"

namespace tarnel::model::notation {

// The order is part of the contract: MoveSymbols takes group 0 and PositionSymbols the first eight
// choices of group 1. A group put in front, or an assessment added after 13, would change what
// they return.
const std::vector<NagGroup>& NagGroups() {
  static const std::vector<NagGroup> kGroups = {
      {"Move",
       {{1, "!", "Good move"},
        {2, "?", "Mistake"},
        {3, "!!", "Brilliant move"},
        {4, "??", "Blunder"},
        {5, "!?", "Interesting move"},
        {6, "?!", "Dubious move"}}},
      {"Position",
       {{10, "=", "Equal position"},
        {14, "+=", "White is slightly better"},
        {15, "=+", "Black is slightly better"},
        {16, "\u00b1", "White is better"},
        {17, "\u2213", "Black is better"},
        {18, "+\u2212", "White is winning"},
        {19, "\u2212+", "Black is winning"},
        {13, "\u221e", "Unclear position"},
        {22, "\u2a00", "White is in zugzwang"},
        {23, "\u2a00", "Black is in zugzwang"},
        {32, "\u27f3", "White has the better development"},
        {33, "\u27f3", "Black has the better development"},
        {36, "\u2191", "White has the initiative"},
        {37, "\u2191", "Black has the initiative"},
        {40, "\u2192", "White has the attack"},
        {41, "\u2192", "Black has the attack"},
        {44, "=/\u221e", "White has compensation"},
        {45, "=/\u221e", "Black has compensation"},
        {132, "\u21c6", "White has counterplay"},
        {133, "\u21c6", "Black has counterplay"}}},
      {"Time",
       {{136, "(\u2295)", "White is short of time"},
        {137, "(\u2295)", "Black is short of time"},
        {138, "\u2295", "White is in severe time trouble"},
        {139, "\u2295", "Black is in severe time trouble"}}},
  };
  return kGroups;
}

namespace {

// The first count glyphs of a group of the palette.
std::vector<NagSymbol> SymbolsOf(const NagGroup& group, std::size_t count) {
  std::vector<NagSymbol> symbols;
  for (std::size_t n = 0; n < count && n < group.Choices.size(); ++n) {
    symbols.push_back({group.Choices[n].Nag, group.Choices[n].Text});
  }
  return symbols;
}

}  // namespace

const std::vector<NagSymbol>& MoveSymbols() {
  static const std::vector<NagSymbol> kSymbols = SymbolsOf(NagGroups()[0], 6);
  return kSymbols;
}

// The assessments, without the features of a position.
const std::vector<NagSymbol>& PositionSymbols() {
  static const std::vector<NagSymbol> kSymbols = SymbolsOf(NagGroups()[1], 8);
  return kSymbols;
}

// For example 1 and 4 both give 1, 13 and 16 both give 2, and 22 gives 22. The results 1 and 2
// cannot clash with another glyph's own number, since those two numbers already belong to the
// first class.
int ExclusiveNags(int nag) { return nag >= 1 && nag <= 9 ? 1 : (nag >= 10 && nag <= 19 ? 2 : nag); }

// The quality glyphs are tried first because they join the move without a space: 3 gives "!!", 16
// gives " ±", and 200, which is in no group, gives " $200".
std::string NagText(int nag) {
  for (const NagSymbol& symbol : MoveSymbols()) {
    if (symbol.Nag == nag) {
      return symbol.Text;
    }
  }
  for (const NagGroup& group : NagGroups()) {
    for (const NagChoice& choice : group.Choices) {
      if (choice.Nag == nag) {
        return std::string(" ") + choice.Text;
      }
    }
  }
  return " $" + std::to_string(nag);
}

// The whole suffix must match, so "!!!" gives 0 and is not read as "!!" with a rest.
int SuffixNag(std::string_view suffix) {
  for (const NagSymbol& symbol : MoveSymbols()) {
    if (suffix == symbol.Text) {
      return symbol.Nag;
    }
  }
  return 0;
}

}  // namespace tarnel::model::notation
