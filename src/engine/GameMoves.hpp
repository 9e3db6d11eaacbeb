#pragma once

#include <optional>
#include <string>

#include "model/ChessMove.hpp"
#include "model/Game.hpp"

namespace tarnel::engine {

// The "position" command that gives the engine the game from its first position up to the
// one on the board, so that it sees repetitions: "position startpos moves e2e4 e7e5", or
// "position fen <the first position> moves ..." for a game set up or read from elsewhere.
// In a Chess960 game castling is written as the king taking its own rook ("e1h1").
std::string PositionCommand(const model::Game& game, bool chess960);

// A move in long algebraic notation ("e2e4", "e7e8q"), played from the position.
std::string MoveText(const model::Position& position, const model::ChessMove& move, bool chess960);

// The legal move of the current position that an engine's text names, or none: the text is
// four or five characters, two squares and a promotion letter in either case ("e7e8q"),
// and names a legal move exactly ("e7e5q" names none, nor "e7e8" a promotion). Castling is read
// both ways, as the king's move ("e1g1") and as the king taking its own rook ("e1h1").
std::optional<model::ChessMove> ReadEngineMove(model::Game& game, const std::string& text);

}  // namespace tarnel::engine
