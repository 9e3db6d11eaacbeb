#pragma once

namespace tarnel::model {

enum COLOR { BLACK = 0, WHITE = 1 };

inline COLOR Opposite(COLOR c) { return c == WHITE ? BLACK : WHITE; }

}  // namespace tarnel::model
