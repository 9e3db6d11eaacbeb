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
  // What a move or a tag answers to stop the game: the rest of it is of no interest.
  static const char* const kEnough;

  void BeginGame() final;
  std::string Tag(const std::string& name, const std::string& value) final;
  std::string Move(std::string_view san) final;
  void Nag(int) final {}
  void Comment(std::string) final {}
  std::string BeginVariation() final;
  void EndVariation() final { --Depth; }
  void Result(std::string_view) final {}
  void EndGame(const std::string& error) final;

 protected:
  virtual void BeginMainLine() {}
  // A tag other than FEN.
  virtual void OtherTag(const std::string& /*name*/, const std::string& /*value*/) {}
  virtual void FirstPosition(model::Game& /*game*/) {}
  // A move of the main line, legal in the game's current position and not yet played: answers
  // kEnough to stop, or empty to go on.
  virtual std::string MainLineMove(model::Game& game, const model::ChessMove& move) = 0;

 private:
  model::Game& Played();

  std::string StartFen;
  std::unique_ptr<model::Game> Replay;
  int Depth = 0;
};

}  // namespace tarnel
