#pragma once

#include <string>
#include <string_view>

namespace tarnel::model::notation {

// The SAN suffix of the glyphs 1 to 6 ("!", "?", "!!", "??", "!?", "?!"), or " $N".
std::string NagText(int nag);

// The glyph a suffix annotation stands for ("!?" is 5), or 0 for any other text.
int SuffixNag(std::string_view suffix);

}  // namespace tarnel::model::notation
