#pragma once

#include <string_view>

namespace tarnel::model::notation {

// The characters and symbols that divide a PGN text.
bool IsPgnBlank(int c);
// A character of a symbol: a move, a move number, a result.
bool IsSymbolChar(int c);
bool IsTagNameChar(int c);
bool IsResult(std::string_view symbol);
// "12", "12." and "12..." stand before moves and give nothing; "12...Nf6" gives "Nf6".
std::string_view WithoutMoveNumber(std::string_view symbol);

inline constexpr int kPgnEnd = -1;

}  // namespace tarnel::model::notation
