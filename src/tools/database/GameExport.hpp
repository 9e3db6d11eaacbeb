#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/PgnIndex.hpp"

namespace tarnel {

// Writes the games given (numbers from 0, in their order) to a new PGN file at path, each a
// byte-for-byte copy of its text in the file indexed, a blank line after each. The file
// appears whole or not at all, so that the file indexed may be written over too. Returns the
// sentence naming the file that could not be read or written; empty when all went well.
std::string ExportGames(const PgnIndex& index, const std::vector<std::size_t>& games,
                        const std::string& path);

}  // namespace tarnel
