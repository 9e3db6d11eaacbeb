#pragma once

#include <string_view>

namespace tarnel::model::notation {

// The characters and tokens that divide a PGN text, shared by every reader of it so that
// they divide it alike.
bool IsPgnBlank(int c);
// A character of a symbol: a move, a move number, a result.
bool IsSymbolChar(int c);
bool IsResult(std::string_view symbol);
// "12", "12." and "12..." stand before moves and give nothing; "12...Nf6" gives "Nf6".
std::string_view WithoutMoveNumber(std::string_view symbol);

}  // namespace tarnel::model::notation
