#pragma once

#include <boost/optional.hpp>
#include <string>

#include "model/Algorithm.hpp"
#include "model/Board.hpp"
#include "model/Coord.hpp"
#include "model/Fen.hpp"
#include "model/History.hpp"
#include "model/pieces/Piece.hpp"

namespace tarnel::model {

// The current position and the only place where it changes. A move is played under the
// rules and recorded; one that leaves the mover's king in check is undone through the
// history. The algorithm points into the game, so a game is never copied or moved.
class Game {
 public:
  explicit Game(std::string fen);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // True when the move was legal and has been applied and recorded; otherwise nothing
  // changes. src and dst must differ.
  bool Move(Coord src, Coord dst);
  boost::optional<PPiece> GetPiece(Coord c) const;
  bool IsEmpty(Coord c) const;
  bool IsCheckMate(COLOR c);
  bool IsStaleMate(COLOR c);
  // The current position has occurred twice before on the line leading to it.
  bool IsDrawByThreefold();
  // Replaces the pawn waiting on its last rank by a piece of kind name, in the pawn's colour.
  void Promote(char name);
  boost::optional<Coord> GetNextPromotingPawn() const;
  void Next();
  void Previous();
  FenState GetState() const;
  std::string GetFen() const;

 private:
  void UpdateActiveColor();
  void UpdateEnPassant(Coord src, Coord dst);
  void UpdateCastling(Coord src, Coord dst, const PPiece& piece);
  bool Apply(MoveType type, Coord src, Coord dst);
  // Whether side c has a move that does not leave its king in check; leaves board, state
  // and history as they were.
  bool HasLegalMove(COLOR c);

  Board<PPiece> BRD;
  FenState State;
  History H;
  Algorithm A;
};

}  // namespace tarnel::model
