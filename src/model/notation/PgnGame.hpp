#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Game.hpp"
#include "model/notation/MoveNumber.hpp"
#include "model/notation/PgnReader.hpp"

namespace tarnel::model::notation {

// The most moves a game read may hold, variations included: a few hundred megabytes.
constexpr std::size_t kMostMovesPerGame = 2000000;

struct PgnTag {
  std::string Name;
  std::string Value;
};

// A game with its tags. "SetUp" and "FEN" are not among the tags: the game's first position
// tells them.
class PgnGame {
 public:
  // A first position whose castling rights only Chess960 allows makes a Chess960 game: the
  // Variant tag is added when the tags have none.
  explicit PgnGame(const std::string& fen = kStartFen, std::vector<PgnTag> tags = {});
  explicit PgnGame(const Position& start, std::vector<PgnTag> tags = {});

  Game& GetGame() { return *G; }
  const Game& GetGame() const { return *G; }
  const std::vector<PgnTag>& Tags() const { return TagList; }
  // Empty when the tag is not there.
  std::string TagValue(std::string_view name) const;
  // Replaces the value of a tag, or adds the tag at the end.
  void SetTag(const std::string& name, const std::string& value);
  void RemoveTag(const std::string& name);
  // Whether its Variant tag says Chess960.
  bool IsChess960() const;

  // Sets the Result tag for the game as its main line now ends.
  void RecordResult(const std::string& result);
  // The Result a save writes: the one recorded stays while the main line ends where it did
  // then, whatever the rules say of that end (a result may come from a clock or an
  // adjudication). Otherwise, and for a result "*", the end the rules impose at the end of
  // the main line: mate, stalemate or a dead position. A repetition or the fifty-move rule
  // only allows a claim and ends nothing by itself.
  std::string ResultToSave();

 private:
  std::vector<PgnTag> TagList;
  std::unique_ptr<Game> G;
  const GameState* ResultEnd = nullptr;  // the main line's end when the result was recorded
};

// The day as the Date tag writes it, in local time: "2024.05.01".
std::string PgnDate(std::time_t when);

// Whether a Variant tag's value names Chess960, as the programs of the field write it
// ("Chess960", "chess 960", "Fischerandom"), case aside.
bool IsChess960Variant(const std::string& variant);

// The result by the rules at the end of the main line, in the game's own history (so that a
// repetition counts), the cursor left where it was.
GameResult MainLineResult(Game& game);

// Builds each game the reader finds, its variations as branches of the history, and hands it
// over when it ends, with the reader's error text (empty when the game read whole).
class PgnGameBuilder : public PgnVisitor {
 public:
  using GameHandler = std::function<void(PgnGame& game, const std::string& error)>;
  // A game of more moves than mostMoves, its variations' moves counted, is refused: each
  // move read costs memory.
  explicit PgnGameBuilder(GameHandler handler, std::size_t mostMoves = kMostMovesPerGame);

  void BeginGame() override;
  PgnAnswer Tag(const std::string& name, const std::string& value) override;
  PgnAnswer Move(std::string_view san) override;
  void Nag(int nag) override;
  void Comment(std::string text) override;
  PgnAnswer BeginVariation() override;
  void EndVariation() override;
  void Result(std::string_view result) override;
  void EndGame(const std::string& error) override;

 private:
  Game& Current();
  std::string StartProblem(const Fen& fen) const;

  GameHandler Handler;
  std::vector<PgnTag> Tags;
  std::string StartFen;
  std::unique_ptr<PgnGame> Built;
  std::string ResultToken;
  std::vector<const GameState*> Returns;  // where each open variation goes back to
  std::vector<std::string> CommentsBefore;
  std::vector<std::string> GameComments;  // said before the game is made
  bool AtVariationStart = false;
  std::size_t MostMoves;
  std::size_t Moves = 0;
};

}  // namespace tarnel::model::notation
