#include "model/notation/PieceNames.hpp"

#include <cstring>
#include <sstream>

#include "base/Translation.hpp"

namespace tarnel::model::notation {

namespace {

constexpr char kSanLetters[] = "KQRBN";

PieceNameSet Letters(const std::string& spaced) {
  PieceNameSet names;
  std::istringstream words(spaced);
  for (std::string& name : names) {
    words >> name;
  }
  return names;
}

}  // namespace

PieceNameSet NamesOf(PIECE_NAMES names) {
  switch (names) {
    case PIECE_NAMES::FIGURINES:
      return {"\u2654", "\u2655", "\u2656", "\u2657", "\u2658"};
    case PIECE_NAMES::LANGUAGE: {
      // TRANSLATORS: the letters of the king, queen, rook, bishop and knight in moves, in this
      // order and apart, as the players of the language write them (German: "K D T L S").
      const PieceNameSet local = Letters(Translated("K Q R B N"));
      for (const std::string& name : local) {
        if (name.empty()) {
          return Letters("K Q R B N");  // a translation short of a name
        }
      }
      return local;
    }
    case PIECE_NAMES::LETTERS:
      break;
  }
  return Letters("K Q R B N");
}

std::string WithPieceNames(const std::string& move, const PieceNameSet& names) {
  std::string text;
  for (const char c : move) {
    const char* letter = c != '\0' ? std::strchr(kSanLetters, c) : nullptr;
    text += letter != nullptr ? names[static_cast<std::size_t>(letter - kSanLetters)]
                              : std::string(1, c);
  }
  return text;
}

}  // namespace tarnel::model::notation
