#pragma once

#include <optional>
#include <string>

namespace tarnel {

// Whether the open file holds text that is not UTF-8: a PGN file of the standard's Latin-1,
// as older programs write them. The file's offset is left where it was.
bool HoldsLatin1(int fd);

// The text of a game written into a file, in the file's encoding: the UTF-8 text as it is, or
// in Latin-1 for a Latin-1 file, so that the file keeps one encoding. Nothing, with why, when
// a character of the game has no Latin-1 letter.
std::optional<std::string> InFileEncoding(int fd, const std::string& utf8, std::string* why);

}  // namespace tarnel
