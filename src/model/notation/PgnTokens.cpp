/*
 * Sorts characters and whole symbols by plain comparisons that do not depend on the locale. The
 * character tests take an int, so kPgnEnd can be passed straight from a Peek and belongs to no
 * class, which ends the loops that scan with them.
 */
#include "model/notation/PgnTokens.hpp"

namespace tarnel::model::notation {

namespace {

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsPgnBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsSymbolChar(int c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '+' ||
         c == '#' || c == '=' || c == ':' || c == '-' || c == '/' || c == '.';
}

bool IsTagNameChar(int c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsResult(std::string_view s) { return s == "1-0" || s == "0-1" || s == "1/2-1/2" || s == "*"; }

std::string_view WithoutMoveNumber(std::string_view symbol) {
  std::size_t digits = 0;
  while (digits < symbol.size() && IsDigit(static_cast<unsigned char>(symbol[digits]))) {
    ++digits;
  }
  if (digits == symbol.size()) {
    return {};
  }
  // Digits count as a move number only when a dot or nothing follows. "12...Nf6" loses "12" and
  // then the dots, while "0-0" has "-" after its first digit and comes back whole.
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
