/*
 * Tells results from other symbols of a movetext and strips the move number off a symbol, so that
 * a move glued to it can be read alone.
 */
#include "model/notation/PgnTokens.hpp"

#include "model/GameResult.hpp"

namespace tarnel::model::notation {

namespace {

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsResult(std::string_view s) {
  if (s.empty() || (s[0] != '0' && s[0] != '1' && s[0] != '*')) {
    return false;  // most symbols are moves: one look tells
  }
  return IsDecided(s) || s == kUnfinished;
}

std::string_view WithoutMoveNumber(std::string_view symbol) {
  std::size_t digits = 0;
  while (digits < symbol.size() && IsDigit(static_cast<unsigned char>(symbol[digits]))) {
    ++digits;
  }
  // An empty symbol ends here as well, which keeps symbol[digits] below in range.
  if (digits == symbol.size()) {
    return {};
  }
  if (digits > 0 && symbol[digits] != '.') {
    return symbol;  // "0-0"
  }
  symbol.remove_prefix(digits);
  while (!symbol.empty() && symbol.front() == '.') {
    symbol.remove_prefix(1);
  }
  return symbol;
}

}  // namespace tarnel::model::notation
