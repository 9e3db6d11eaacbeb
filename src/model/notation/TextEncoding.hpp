#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel::model::notation {

bool IsUtf8(std::string_view text);

// A text of a game file as UTF-8: valid UTF-8 as it is, anything else read as Latin-1, the
// encoding of the PGN standard, in which every byte is a character.
std::string AsUtf8(std::string text);

// At most about most bytes of a UTF-8 text, cut between two characters, with "…" when cut:
// what a message quotes of a word that may be megabytes long.
std::string Excerpt(std::string_view text, std::size_t most = 40);

// The length of the UTF-8 sequence that a byte starts: 1 for ASCII and for a byte that
// starts none.
std::size_t SequenceLength(unsigned char first);

}  // namespace tarnel::model::notation
