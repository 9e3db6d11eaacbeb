#include "model/notation/Nag.hpp"

namespace tarnel::model::notation {

const std::vector<NagSymbol>& MoveSymbols() {
  static const std::vector<NagSymbol> kSymbols = {
      {1, "!", "Good move"}, {2, "?", "Mistake"},           {3, "!!", "Brilliant move"},
      {4, "??", "Blunder"},  {5, "!?", "Interesting move"}, {6, "?!", "Dubious move"}};
  return kSymbols;
}

const std::vector<NagSymbol>& PositionSymbols() {
  static const std::vector<NagSymbol> kSymbols = {{10, "=", "Equal position"},
                                                  {14, "+=", "White is slightly better"},
                                                  {15, "=+", "Black is slightly better"},
                                                  {16, "\u00b1", "White is better"},
                                                  {17, "\u2213", "Black is better"},
                                                  {18, "+\u2212", "White is winning"},
                                                  {19, "\u2212+", "Black is winning"},
                                                  {13, "\u221e", "Unclear position"}};
  return kSymbols;
}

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

int SuffixNag(std::string_view suffix) {
  for (const NagSymbol& symbol : MoveSymbols()) {
    if (suffix == symbol.Text) {
      return symbol.Nag;
    }
  }
  return 0;
}

}  // namespace tarnel::model::notation
