/*
 * Turns a PGN game's tags and main line into calls on a derived class. Played makes the game only
 * at the first move, or at the end when there was none, so that a FEN tag is taken in first.
 * Nothing here plays a move: MainLineMove must, or the next one is read in the old position.
 */
#include "tools/database/MainLineVisitor.hpp"

#include "model/Fen.hpp"
#include "model/notation/CoordinateMove.hpp"
#include "model/notation/PgnGame.hpp"
#include "model/notation/San.hpp"

namespace tarnel {

const model::notation::PgnAnswer MainLineVisitor::kEnough = PgnAnswer::SkipGame();

void MainLineVisitor::BeginGame() {
  StartFen = model::kStartFen;
  Replay.reset();
  BeginMainLine();
}

model::notation::PgnAnswer MainLineVisitor::Tag(const std::string& name, const std::string& value) {
  if (name != "FEN") {
    OtherTag(name, value);
    return "";
  }
  const model::Fen fen(value);
  // Without a usable first position no move could be replayed.
  if (!fen.GetIsValid() || !fen.GetImpossibility().empty()) {
    return kEnough;
  }
  StartFen = fen.GetCanonical();
  return "";
}

model::notation::PgnAnswer MainLineVisitor::Move(std::string_view san) {
  model::Game& game = Played();
  const auto coordinates = model::notation::ReadCoordinateMove(game.GetPosition(), san);
  const auto reading =
      coordinates ? *coordinates : model::notation::ReadSan(game.GetPosition(), san);
  if (!reading.Move) {
    return kEnough;
  }
  return MainLineMove(game, *reading.Move);
}

void MainLineVisitor::EndGame(const std::string&) { Played(); }

// The game at its first position, which the derived class looks at too.
model::Game& MainLineVisitor::Played() {
  if (!Replay) {
    Replay = std::make_unique<model::Game>(StartFen);
    FirstPosition(*Replay);
  }
  return *Replay;
}

}  // namespace tarnel
