/*
 * Keeps a game together with its tags, decides which result to save, and builds such games from a
 * reader's callbacks. The builder gathers tags and early comments first, and creates the game at
 * the first thing that needs it. Moves then advance the game's cursor, while a stack of nodes
 * brings it back from variations. At the end the result is recorded and the handler receives the
 * finished game.
 */
#include "model/notation/PgnGame.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "model/LineCursor.hpp"
#include "model/PositionCheck.hpp"
#include "model/notation/CommentCommands.hpp"
#include "model/notation/CoordinateMove.hpp"
#include "model/notation/San.hpp"
#include "model/notation/TextEncoding.hpp"

namespace tarnel::model::notation {

PgnGame::PgnGame(const std::string& fen, std::vector<PgnTag> tags)
    : PgnGame(Fen(fen).GetPosition(), std::move(tags)) {}

PgnGame::PgnGame(const Position& start, std::vector<PgnTag> tags)
    : TagList(std::move(tags)), G(std::make_unique<Game>(start)) {
  // A Variant tag with a value is left alone, even when it names something else.
  if (TagValue("Variant").empty() && OnlyChess960Allows(start, start.State())) {
    TagList.push_back({"Variant", "Chess960"});
  }
}

std::string PgnDate(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y.%m.%d", &local);
  return text;
}

bool IsChess960Variant(const std::string& variant) {
  std::string squeezed;
  for (char c : variant) {
    if (c != ' ' && c != '-') {
      // The cast matters: std::tolower is undefined for a negative char other than EOF, which a
      // byte beyond ASCII can be.
      squeezed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return squeezed == "chess960" || squeezed == "fischerandom" || squeezed == "fischerrandom";
}

bool PgnGame::IsChess960() const { return IsChess960Variant(TagValue("Variant")); }

std::string PgnGame::TagValue(std::string_view name) const {
  for (const PgnTag& tag : TagList) {
    if (tag.Name == name) {
      return tag.Value;
    }
  }
  return "";
}

void PgnGame::SetTag(const std::string& name, const std::string& value) {
  for (PgnTag& tag : TagList) {
    if (tag.Name == name) {
      tag.Value = value;
      return;
    }
  }
  TagList.push_back({name, value});
}

// Removes each tag of that name, where SetTag and TagValue stop at the first.
void PgnGame::RemoveTag(const std::string& name) {
  TagList.erase(std::remove_if(TagList.begin(), TagList.end(),
                               [&name](const PgnTag& tag) { return tag.Name == name; }),
                TagList.end());
}

void PgnGame::RecordResult(const std::string& result) {
  SetTag("Result", result);
  // The node's address is the mark: once the main line ends at another node, ResultToSave no
  // longer trusts the recorded result.
  ResultEnd = &MainLineEnd(G->Root());
}

// With "1-0" recorded after move 30, the save writes "1-0" while the line still ends there. Add a
// move 31 that does not end the game by rule and it writes "*"; if that move mates, it writes the
// mate's result.
std::string PgnGame::ResultToSave() {
  const std::string recorded = TagValue("Result");
  const bool decided = IsDecided(recorded);
  if (decided && ResultEnd == &MainLineEnd(G->Root())) {
    return recorded;
  }
  const GameResult result = MainLineResult(*G);
  const bool imposed = result.Reason == CHECKMATE || result.Reason == STALEMATE ||
                       result.Reason == INSUFFICIENT_MATERIAL;
  return imposed ? result.Text : "*";
}

GameResult MainLineResult(Game& game) {
  const GameState& here = game.Current();
  const GameState& end = MainLineEnd(game.Root());
  if (&end == &here) {
    return game.Result();
  }
  // The result is read at the cursor, so the cursor goes to the end and back. This is why the game
  // cannot be const here.
  game.ToNode(end);
  const GameResult result = game.Result();
  game.ToNode(here);
  return result;
}

PgnGameBuilder::PgnGameBuilder(GameHandler handler, std::size_t mostMoves)
    : Handler(std::move(handler)), MostMoves(mostMoves) {}

void PgnGameBuilder::BeginGame() {
  Tags.clear();
  StartFen = kStartFen;
  Built.reset();
  ResultToken.clear();
  Returns.clear();
  CommentsBefore.clear();
  GameComments.clear();
  AtVariationStart = false;
  Moves = 0;
}

// Tags come in any order: the first position is checked again when the variant is told.
PgnAnswer PgnGameBuilder::Tag(const std::string& name, const std::string& value) {
  // The position is kept in StartFen and not among the tags, in its canonical form, so that it can
  // be compared with kStartFen and checked again later.
  if (name == "FEN") {
    const Fen fen(value);
    if (!fen.GetIsValid()) {
      return "the FEN tag holds no valid position: " + fen.GetErrorMsg();
    }
    StartFen = fen.GetCanonical();
    return StartProblem(fen);
  }
  if (name == "SetUp") {
    return "";
  }
  const auto same =
      std::find_if(Tags.begin(), Tags.end(), [&](const PgnTag& tag) { return tag.Name == name; });
  if (same != Tags.end()) {
    same->Value = value;  // a tag given twice keeps its last value
  } else {
    Tags.push_back({name, value});
  }
  // A FEN tag read before the Variant tag was judged without it, so it is judged anew here. The
  // standard first position needs no such check.
  return name == "Variant" && StartFen != kStartFen ? StartProblem(Fen(StartFen)) : "";
}

// A Variant tag read so far decides whether the position is one of Chess960; without one, a
// position that only Chess960 allows is taken as one.
std::string PgnGameBuilder::StartProblem(const Fen& fen) const {
  const auto variant = std::find_if(Tags.begin(), Tags.end(),
                                    [](const PgnTag& tag) { return tag.Name == "Variant"; });
  const bool chess960 =
      variant != Tags.end() ? IsChess960Variant(variant->Value) : fen.AllowsOnlyChess960();
  if (const std::string impossible = fen.GetImpossibility(chess960); !impossible.empty()) {
    return "the FEN tag holds a position that cannot occur: " + impossible;
  }
  return "";
}

namespace {

// The comment's square marks and arrows go to the position's marks, its words to its
// comments.
void AddComment(Game& game, const std::string& text) {
  PositionMarks marks = game.Current().Marks;
  std::string words = ReadMarks(text, marks);
  game.SetMarks(std::move(marks));
  // A comment that was empty from the start is still added, since no marks were taken out of it.
  if (!words.empty() || text.empty()) {  // a comment of marks alone leaves no words
    game.AddComment(std::move(words));
  }
}

}  // namespace

// The game is made at the first thing after the tags, from the position they give.
Game& PgnGameBuilder::Current() {
  // Tags told after this point no longer reach the game, because it copies them when it is made.
  if (!Built) {
    Built = std::make_unique<PgnGame>(StartFen, Tags);
    for (const std::string& comment : GameComments) {
      AddComment(Built->GetGame(), comment);
    }
    GameComments.clear();
  }
  return Built->GetGame();
}

PgnAnswer PgnGameBuilder::Move(std::string_view san) {
  Game& game = Current();
  // The count rises before the test, so with a limit of 2 the third move is refused before it is
  // read or played.
  if (++Moves > MostMoves) {
    return "the game has more than " + std::to_string(MostMoves) +
           " moves, variations included, which is more than a game read here may hold";
  }
  // Coordinate notation is tried first, and SAN only when the text does not read as a coordinate
  // move.
  const boost::optional<SanReading> coordinates = ReadCoordinateMove(game.GetPosition(), san);
  const SanReading reading = coordinates ? *coordinates : ReadSan(game.GetPosition(), san);
  if (!reading.Move) {
    return "move " + MoveNumberText(game.GetState()) + " " + Excerpt(AsUtf8(std::string(san))) +
           ": " + SanErrorText(reading.Error);
  }
  game.Play(*reading.Move);
  // These comments wait until the move is played because they belong to the node it leads to.
  for (std::string& comment : CommentsBefore) {
    game.AddCommentBefore(std::move(comment));
  }
  CommentsBefore.clear();
  AtVariationStart = false;
  return "";
}

void PgnGameBuilder::Nag(int nag) { Current().AddNag(nag); }

// A comment has one of three places: the game's own list before the game exists, the next move's
// list right after a "(", and otherwise the position just reached.
void PgnGameBuilder::Comment(std::string text) {
  if (!Built) {
    GameComments.push_back(std::move(text));  // the tags may still follow
  } else if (AtVariationStart) {
    CommentsBefore.push_back(std::move(text));
  } else {
    AddComment(Current(), text);
  }
}

PgnAnswer PgnGameBuilder::BeginVariation() {
  Game& game = Current();
  if (!game.Current().Move) {
    return "a variation stands before any move";
  }
  // A variation replaces the last move played, so it starts from that move's parent. In "1. e4 e5
  // (1... c5) 2. Nf3" the "(" saves the node of e5 and steps back to e4; the ")" returns to e5,
  // where Nf3 is played.
  Returns.push_back(&game.Current());
  game.ToParent();
  AtVariationStart = true;
  return "";
}

// Must pair with a BeginVariation that was accepted, since it takes the top of Returns without a
// test. Comments still waiting for a first move are dropped with the variation.
void PgnGameBuilder::EndVariation() {
  Current().ToNode(*Returns.back());
  Returns.pop_back();
  CommentsBefore.clear();
  AtVariationStart = false;
}

void PgnGameBuilder::Result(std::string_view result) { ResultToken = result; }

void PgnGameBuilder::EndGame(const std::string& error) {
  // Makes the game even when only tags were read, so Built is set below.
  Current();
  const std::string tagged = Built->TagValue("Result");
  // The Result tag wins over the token that ends the moves, and "*" stands when neither was given.
  Built->RecordResult(!tagged.empty() ? tagged : !ResultToken.empty() ? ResultToken : "*");
  // The game is destroyed right after the handler returns, so the handler must move out what it
  // wants to keep.
  Handler(*Built, error);
  Built.reset();
}

}  // namespace tarnel::model::notation
