#pragma once

#include <optional>
#include <string>

#include "gui/StartOptions.hpp"

namespace tarnel::gui {

// What the command line asks for: either a start with its options, or an answer to print
// and an exit status (--help and --version give 0, a bad option or value gives 2).
struct CommandLine {
  std::optional<StartOptions> Start;
  int ExitStatus = 0;
  std::string Output;  // for standard output
  std::string Error;   // for standard error: a sentence and the usage
};

// Reads the program's options: --help, --version, --engine PATH, --fen "FEN" and a PGN file
// to open.
CommandLine ParseCommandLine(int argc, char** argv);

// "tarnel 1.2.3".
std::string VersionText();

}  // namespace tarnel::gui
