#pragma once

#include <optional>
#include <sstream>
#include <string>

namespace tarnel::engine {

// An engine's line as valid UTF-8: valid sequences are kept, and every other byte is read
// as Latin-1, the encoding older engines write their names and messages in ("Caf\xe9"
// becomes "Café").
std::string Utf8FromEngine(const std::string& bytes);

// A word of an engine's line as a number, or none unless the whole word is one ("12x").
template <class Number>
std::optional<Number> NumberFrom(const std::string& word) {
  std::istringstream in(word);
  Number value{};
  if (in >> value && in.eof()) {
    return value;
  }
  return std::nullopt;
}

}  // namespace tarnel::engine
