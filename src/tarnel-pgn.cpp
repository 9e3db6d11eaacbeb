// tarnel-pgn: reads PGN games and prints each one as PGN, as its final FEN, or as its moves
// in long algebraic notation.

#include <boost/log/core.hpp>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/GameMoves.hpp"
#include "model/FenWriter.hpp"
#include "model/notation/PgnGame.hpp"
#include "model/notation/PgnReader.hpp"
#include "model/notation/PgnWriter.hpp"
#include "model/notation/San.hpp"

namespace {

using tarnel::model::GameState;
using tarnel::model::notation::PgnGame;

const char* const kHelp =
    R"(Usage: tarnel-pgn [--pgn | --fen | --uci] [FILE...]

Reads the chess games of the PGN files named, or of standard input when none is named, and
prints for every game, in order:
  --pgn   the game in PGN export format, variations and comments included (the default)
  --fen   one line: the FEN of the position after the last move of the main line
  --uci   one line: the moves of the main line in long algebraic notation ("e2e4 e7e5"),
          separated by single spaces; in a Chess960 game castling is written as the
          king taking its own rook ("e1h1")
  --help  this text

Text that is not valid UTF-8 (a tag value, a comment) is read as Latin-1; the output is
UTF-8. A game that cannot be read is reported on standard error with the file, the game's
number, the line, the move number, the move and why (an illegal move, a position that
cannot occur, more than 2000000 moves); with --fen and --uci an empty line stands for it on
standard output, so that lines stay in step with games. The games after it are still read.
The exit status is 0 when every game was read, 1 otherwise.
)";

enum class Output { PGN, FEN, UCI };

const GameState& MainLineEnd(const GameState& root) {
  // The first of the next states continues the main line; those after it are variations. A game
  // without moves answers its root, so --fen prints the starting position. The reference points
  // into the game and is good only while the game lives.
  const GameState* node = &root;
  while (!node->NextStates.empty()) {
    node = node->NextStates.front();
  }
  return *node;
}

// A Chess960 game castles as the king taking its rook, as engines told UCI_Chess960 read it.
void PrintMoves(std::ostream& out, const GameState& root, bool chess960) {
  const GameState* node = &root;
  bool first = true;
  while (!node->NextStates.empty()) {
    // A move is kept on the position it leads to, so the root has none and is stepped past first.
    // The position the move was played from is the parent's, which MoveText is given for a
    // Chess960 game.
    node = node->NextStates.front();
    out << (first ? "" : " ")
        << (chess960 ? tarnel::engine::MoveText(node->ParentState->Reached, *node->Move, true)
                     : tarnel::model::notation::ToLan(*node->Move));
    first = false;
  }
  out << '\n';
}

void Print(std::ostream& out, Output output, const PgnGame& game) {
  const GameState& root = game.GetGame().Root();
  // FEN and UCI end their line here, which gives the one line per game that the help text
  // promises; the layout of PGN is left to WritePgn.
  switch (output) {
    case Output::PGN:
      tarnel::model::notation::WritePgn(out, game);
      break;
    case Output::FEN:
      out << tarnel::model::FenText(MainLineEnd(root).Reached) << '\n';
      break;
    case Output::UCI:
      PrintMoves(out, root, game.IsChess960());
      break;
  }
}

// Prints every game of one input; false when one of them could not be read.
bool Convert(std::istream& in, const std::string& name, Output output) {
  bool allRead = true;
  // Called during ReadGame with either a game or an error text; an empty error marks a game that
  // was read. It holds references to this function's variables, so the builder must not outlive
  // the call.
  tarnel::model::notation::PgnGameBuilder builder([&](PgnGame& game, const std::string& error) {
    if (error.empty()) {
      Print(std::cout, output, game);
      return;
    }
    allRead = false;
    std::cerr << name << ": " << error << '\n';
    // Under --uci a game without moves gives an empty line as well; only the message and the exit
    // status tell it from one that could not be read.
    if (output != Output::PGN) {
      std::cout << '\n';
    }
  });
  tarnel::model::notation::PgnReader reader(in);
  // The body is empty because the callback does the work. An unreadable game does not end the
  // loop, only ReadGame's false does.
  while (reader.ReadGame(builder)) {
  }
  return allRead;
}

}  // namespace

int main(int argc, char** argv) {
  boost::log::core::get()->set_logging_enabled(false);
  // Has to come before any input or output on the standard streams. They then use their own
  // buffers, which matters for large files.
  std::ios::sync_with_stdio(false);
  Output output = Output::PGN;
  std::vector<std::string> files;
  for (int k = 1; k < argc; ++k) {
    const std::string argument = argv[k];
    if (argument == "--help") {
      std::cout << kHelp;
      return 0;
    }
    // The last format named wins: "--fen --uci" prints moves. Only words that begin with two
    // hyphens are refused as options, so "-x" or "-" is taken for a file name. Files and options
    // may come in any order.
    if (argument == "--pgn" || argument == "--fen" || argument == "--uci") {
      output = argument == "--pgn" ? Output::PGN : argument == "--fen" ? Output::FEN : Output::UCI;
    } else if (argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
      std::cerr << "tarnel-pgn: unknown option " << argument << " (see tarnel-pgn --help)\n";
      return 2;
    } else {
      files.push_back(argument);
    }
  }
  bool allRead = true;
  if (files.empty()) {
    allRead = Convert(std::cin, "standard input", output);
  }
  // A file that cannot be opened is told and passed over; it turns the exit status to 1, but the
  // files after it are still converted.
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cerr << "tarnel-pgn: cannot open " << file << '\n';
      allRead = false;
      continue;
    }
    // Convert stands left of the && so that it runs in any case. The other way round, one
    // unreadable game would keep every later file from being read.
    allRead = Convert(in, file, output) && allRead;
  }
  std::cout.flush();
  return allRead ? 0 : 1;
}
