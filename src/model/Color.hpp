#pragma once

#include <string>

namespace tarnel::model {

enum COLOR { BLACK = 0, WHITE = 1 };

inline COLOR Opposite(COLOR c) { return c == WHITE ? BLACK : WHITE; }

// "White" or "Black", as a sentence names the side.
inline std::string ColorName(COLOR c) { return c == WHITE ? "White" : "Black"; }

}  // namespace tarnel::model
