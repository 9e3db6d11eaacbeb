#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Game.hpp"
#include "model/notation/PgnReader.hpp"

namespace tarnel::model::notation {

extern const char* const kStandardStart;

struct PgnTag {
  std::string Name;
  std::string Value;
};

// A game with its tags. "SetUp" and "FEN" are not among the tags: the game's first position
// tells them.
class PgnGame {
 public:
  explicit PgnGame(const std::string& fen = kStandardStart);

  Game& GetGame() { return *G; }
  const Game& GetGame() const { return *G; }
  const std::vector<PgnTag>& Tags() const { return TagList; }
  // Empty when the tag is not there.
  std::string TagValue(std::string_view name) const;
  // Replaces the value of a tag, or adds the tag at the end.
  void SetTag(const std::string& name, const std::string& value);

 private:
  std::vector<PgnTag> TagList;
  std::unique_ptr<Game> G;
};

// Builds each game the reader finds, its variations as branches of the history, and hands it
// over when it ends, with the reader's error text (empty when the game read whole).
class PgnGameBuilder : public PgnVisitor {
 public:
  using GameHandler = std::function<void(PgnGame& game, const std::string& error)>;
  explicit PgnGameBuilder(GameHandler handler);

  void BeginGame() override;
  std::string Tag(const std::string& name, const std::string& value) override;
  std::string Move(std::string_view san) override;
  void Nag(int nag) override;
  void Comment(std::string text) override;
  std::string BeginVariation() override;
  void EndVariation() override;
  void Result(std::string_view result) override;
  void EndGame(const std::string& error) override;

 private:
  Game& Current();

  GameHandler Handler;
  std::vector<PgnTag> Tags;
  std::string StartFen;
  std::unique_ptr<PgnGame> Built;
  std::string ResultToken;
  std::vector<const GameState*> Returns;  // where each open variation goes back to
  std::vector<std::string> CommentsBefore;
  bool AtVariationStart = false;
};

// The move's number as a game text shows it before the move: "12." or "12...".
std::string MoveNumberText(const FenState& before);

}  // namespace tarnel::model::notation
