#include "engine/GameMoves.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/Fen.hpp"
#include "model/FenWriter.hpp"
#include "model/PieceLetters.hpp"
#include "model/position/Bitboard.hpp"
#include "model/position/Position.hpp"

namespace tarnel::engine {

namespace {

// The FEN letter of the piece on a square, or 0 for an empty square.
char PieceOn(const model::Position& position, model::Coord square) {
  return position.LetterAt(model::SquareOf(square));
}

// The rook a king castles with: the first rook of its side from the king towards the
// edge the king moves to.
std::optional<model::Coord> CastlingRook(const model::Position& position,
                                         const model::ChessMove& move) {
  const char rook =
      model::LetterOf(model::ROOK, model::ColorOfLetter(PieceOn(position, move.From)));
  const int step = move.To.j > move.From.j ? 1 : -1;
  for (int j = move.From.j + step; j >= 0 && j <= 7; j += step) {
    const model::Coord square(move.From.i, static_cast<short>(j));
    if (PieceOn(position, square) == rook) {
      return square;
    }
  }
  return std::nullopt;
}

// Whether a king's move is castling: two files along its rank, or onto a rook of its own.
bool IsCastling(const model::Position& position, const model::ChessMove& move) {
  const char piece = PieceOn(position, move.From);
  const char target = PieceOn(position, move.To);
  const bool ontoOwnPiece =
      target != 0 && model::ColorOfLetter(target) == model::ColorOfLetter(piece);
  return piece != 0 && model::IsKind(piece, model::KING) && move.From.i == move.To.i &&
         (std::abs(move.To.j - move.From.j) == 2 || ontoOwnPiece);
}

}  // namespace

std::string MoveText(const model::Position& position, const model::ChessMove& move, bool chess960) {
  model::Coord to = move.To;
  if (IsCastling(position, move)) {
    if (chess960) {
      to = CastlingRook(position, move).value_or(move.To);
    } else {
      to = model::Coord(move.From.i, move.To.j > move.From.j ? 6 : 2);
    }
  }
  std::string text = move.From.GetXY() + to.GetXY();
  if (move.Promotion != 0) {
    text += move.Promotion;
  }
  return text;
}

std::string PositionCommand(const model::Game& game, bool chess960) {
  std::vector<const model::GameState*> line;
  for (const model::GameState* node = &game.Current(); node->ParentState != nullptr;
       node = node->ParentState) {
    line.push_back(node);
  }
  std::reverse(line.begin(), line.end());
  const std::string first = model::FenText(game.Root().Reached);
  std::string command = first == model::kStartFen ? "position startpos" : "position fen " + first;
  if (!line.empty()) {
    command += " moves";
    for (const model::GameState* node : line) {
      command += ' ' + MoveText(node->ParentState->Reached, *node->Move, chess960);
    }
  }
  return command;
}

std::optional<model::ChessMove> ReadEngineMove(model::Game& game, const std::string& text) {
  if (text.size() != 4 && text.size() != 5) {
    return std::nullopt;
  }
  const auto from = model::ReadSquare(std::string_view(text).substr(0, 2));
  const auto to = model::ReadSquare(std::string_view(text).substr(2, 2));
  // A letter that names no promotion matches no legal move below.
  const char promotion = text.size() == 5 ? model::LowerLetter(text[4]) : 0;
  if (!from || !to) {
    return std::nullopt;
  }
  const model::Position& position = game.GetPosition();
  const std::vector<model::ChessMove> legal = game.LegalMoves();
  const model::ChessMove named{*from, *to, promotion};
  if (std::find(legal.begin(), legal.end(), named) != legal.end()) {
    return named;
  }
  // Castling written the other way: the same king's move to the same side.
  if (promotion != 0 || !IsCastling(position, named)) {
    return std::nullopt;
  }
  const bool kingSide = to->j > from->j;
  const auto castling = std::find_if(legal.begin(), legal.end(), [&](const model::ChessMove& move) {
    return move.From == *from && IsCastling(position, move) && (move.To.j > from->j) == kingSide;
  });
  return castling == legal.end() ? std::nullopt : std::optional<model::ChessMove>(*castling);
}

}  // namespace tarnel::engine
