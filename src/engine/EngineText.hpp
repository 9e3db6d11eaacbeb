#pragma once

#include <string>

namespace tarnel::engine {

// An engine's line as valid UTF-8: valid sequences are kept, and every other byte is read
// as Latin-1, the encoding older engines write their names and messages in ("Caf\xe9"
// becomes "Café").
std::string Utf8FromEngine(const std::string& bytes);

}  // namespace tarnel::engine
