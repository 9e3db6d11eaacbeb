#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/UCIProc.hpp"

namespace tarnel::engine {

// The words of a command line split as a shell splits them: at blanks, with 'single' and
// "double" quotes keeping blanks inside a word and a backslash taking the next character as
// it is (inside double quotes only before ", \ and $). Nothing else is expanded. The refusal
// says what is wrong with a line that cannot be split ("an unclosed quote").
struct CommandWords {
  std::vector<std::string> words;
  std::string refusal;
};
CommandWords SplitCommandLine(const std::string& line);

// The words joined into a line that SplitCommandLine splits back into them; a word that
// holds anything a shell reads specially is put in single quotes.
std::string JoinCommandLine(const std::vector<std::string>& words);

// The command of a line: its first word the program, the others its arguments; none, with
// the refusal, for an empty line or one that cannot be split.
std::optional<EngineCommand> CommandFromLine(const std::string& line, const std::string& folder,
                                             std::string& refusal);

// The command as a line, the program first.
std::string LineOfCommand(const EngineCommand& command);

}  // namespace tarnel::engine
