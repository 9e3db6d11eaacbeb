/*
 * Translates between annotation glyph numbers and their text by searching two small fixed tables.
 */
#include "model/notation/Nag.hpp"

namespace tarnel::model::notation {

const std::vector<NagSymbol>& MoveSymbols() {
  static const std::vector<NagSymbol> kSymbols = {{1, "!"},  {2, "?"},  {3, "!!"},
                                                  {4, "??"}, {5, "!?"}, {6, "?!"}};
  return kSymbols;
}

const std::vector<NagSymbol>& PositionSymbols() {
  // The order is not numeric, 13 standing last, so entries have to be found by their Nag and not
  // by index.
  static const std::vector<NagSymbol> kSymbols = {{10, "="},       {14, "+="},     {15, "=+"},
                                                  {16, "\u00b1"},  {17, "\u2213"}, {18, "+\u2212"},
                                                  {19, "\u2212+"}, {13, "\u221e"}};
  return kSymbols;
}

// 1 gives "!", 10 gives " =", and a number in neither table, such as 146, gives " $146".
std::string NagText(int nag) {
  for (const NagSymbol& symbol : MoveSymbols()) {
    if (symbol.Nag == nag) {
      return symbol.Text;
    }
  }
  for (const NagSymbol& symbol : PositionSymbols()) {
    if (symbol.Nag == nag) {
      return std::string(" ") + symbol.Text;
    }
  }
  return " $" + std::to_string(nag);
}

// Only move qualities are looked up; 0 can mean "none" because no entry uses it.
int SuffixNag(std::string_view suffix) {
  for (const NagSymbol& symbol : MoveSymbols()) {
    if (suffix == symbol.Text) {
      return symbol.Nag;
    }
  }
  return 0;
}

}  // namespace tarnel::model::notation
