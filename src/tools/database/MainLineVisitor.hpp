#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/Game.hpp"
#include "model/notation/PgnReader.hpp"

namespace tarnel {

// Plays the main line of a game from its first position (its FEN tag's, or the standard
// one), passing over comments, glyphs and variations: the class derived from it is shown the
// first position and each move of the main line, and ends the reading when it has enough.
class MainLineVisitor : public model::notation::PgnVisitor {
 public:
  using PgnAnswer = model::notation::PgnAnswer;

  // What a move answers to stop the game: the rest of it is of no interest.
  static const PgnAnswer kEnough;

  void BeginGame() final;
  PgnAnswer Tag(const std::string& name, const std::string& value) final;
  PgnAnswer Move(std::string_view san) final;
  bool ReadsComments() const final { return false; }
  PgnAnswer BeginVariation() final { return PgnAnswer::SkipVariation(); }
  void EndGame(const std::string& error) final;

 protected:
  virtual void BeginMainLine() {}
  // A tag other than FEN.
  virtual void OtherTag(const std::string& /*name*/, const std::string& /*value*/) {}
  virtual void FirstPosition(model::Game& /*game*/) {}
  // A move of the main line, legal in the game's current position and not yet played: answers
  // kEnough to stop, or empty to go on.
  virtual PgnAnswer MainLineMove(model::Game& game, const model::ChessMove& move) = 0;

 private:
  model::Game& Played();

  std::string StartFen;
  std::unique_ptr<model::Game> Replay;
};

}  // namespace tarnel
