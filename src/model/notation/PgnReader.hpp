#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/notation/PgnTokens.hpp"

namespace tarnel::model::notation {

// What a visitor answers to a call of the reader: go on, leave a part of the game unread, or
// refuse the game with the reason it cannot be read. An empty reason goes on, so that a
// visitor may answer a text.
class PgnAnswer {
 public:
  PgnAnswer() = default;
  PgnAnswer(std::string reason) : Reason(std::move(reason)) {}
  PgnAnswer(const char* reason) : Reason(reason) {}

  // BeginVariation's answer: the variation is read past, its moves and its end not told.
  static PgnAnswer SkipVariation() { return PgnAnswer(Skip::Variation); }
  // The rest of the game is read past, nothing more told of it but its end.
  static PgnAnswer SkipGame() { return PgnAnswer(Skip::Game); }

  bool Refuses() const { return !Reason.empty(); }
  bool SkipsVariation() const { return Skipping == Skip::Variation; }
  bool SkipsGame() const { return Skipping == Skip::Game; }
  const std::string& Refusal() const { return Reason; }

 private:
  enum class Skip { None, Variation, Game };
  explicit PgnAnswer(Skip skip) : Skipping(skip) {}

  std::string Reason;
  Skip Skipping = Skip::None;
};

// What a PGN reader finds in one game, in the order of the text. Every call has a default
// that takes what it is told and goes on; a refusal stops the calls until the game's end,
// whose reason EndGame is handed.
class PgnVisitor {
 public:
  virtual ~PgnVisitor() = default;

  virtual void BeginGame() {}
  // The value with its escapes undone.
  virtual PgnAnswer Tag(const std::string& /*name*/, const std::string& /*value*/) { return {}; }
  // The move's text without move number or suffix annotations ("!?" comes as a NAG).
  virtual PgnAnswer Move(std::string_view /*san*/) { return {}; }
  virtual void Nag(int /*nag*/) {}
  // Whether the comments' texts are wanted; a visitor without use for them saves their
  // making.
  virtual bool ReadsComments() const { return true; }
  // The text between braces, or after ";", its runs of white space made one space.
  virtual void Comment(std::string /*text*/) {}
  // A variation replaces the move read last.
  virtual PgnAnswer BeginVariation() { return {}; }
  virtual void EndVariation() {}
  virtual void Result(std::string_view /*result*/) {}
  // Empty when the whole game was read; else "game 3, line 17, move 12... Nxe5: illegal, no
  // legal move matches" or the like.
  virtual void EndGame(const std::string& /*error*/) {}
};

// The bytes of a PGN text, handed to the reader a block at a time.
class PgnSource {
 public:
  virtual ~PgnSource() = default;
  // The next bytes of the text; empty at its end.
  virtual std::string_view NextBlock() = 0;
};

// The bytes of a stream from where it stands.
class PgnStreamSource : public PgnSource {
 public:
  explicit PgnStreamSource(std::istream& in);
  std::string_view NextBlock() override;

 private:
  std::streambuf* Buffer;
  std::vector<char> Block;
};

// Where a game of a longer text starts, as the reader of the whole text found it; a reader
// started there begins in the state the whole reader had.
struct PgnGameStart {
  std::uint64_t Offset = 0;  // of the game's first token, or of a comment before it
  std::uint32_t Line = 1;    // from 1
  // Whether only blanks stand before the token on its line: a "%" there starts a line for
  // another program, anywhere else it starts no token.
  bool AtLineStart = true;
};

// Reads games one at a time, holding no more than the game at hand: tags with escapes, move
// numbers "12." and "12...", comments in braces and after ";", lines starting with "%",
// NAGs and suffix annotations, variations nested to any depth, results, CR LF line ends and
// UTF-8 byte-order marks (those of files joined by cat included). A game that fails leaves
// the next one readable. Tag values and comments that are not valid UTF-8 are read as
// Latin-1, each on its own. Comments before a game's first tag are the game's; comments
// after the last game are none.
class PgnReader {
 public:
  explicit PgnReader(std::istream& in);
  // The source starts at a game of a longer text: the offsets are the whole text's, and
  // the state at the start is the whole reader's there. Games and lines count from 1 all
  // the same, in the reader's errors.
  explicit PgnReader(PgnSource& source, const PgnGameStart& start = {});
  PgnReader(std::istream& in, const PgnGameStart& start);

  // Numbers the games and lines from there on as the whole text's reader does: after
  // gamesBefore games, on line.
  void CountFrom(std::size_t gamesBefore, std::size_t line) {
    GameNumber = gamesBefore;
    LineNumber = line;
  }

  // Reads the next game through the visitor; false, with no call, when no game is left.
  bool ReadGame(PgnVisitor& visitor);

  // Of the game read last.
  const PgnGameStart& GameStart() const { return Start; }
  // Where its last token ends: line ends and "%" lines after it are no game's.
  std::uint64_t GameTextEnd() const { return TextEnd; }
  // Where the reader stands between two games, as a reader started there would begin.
  PgnGameStart Here() const {
    return {Offset(), static_cast<std::uint32_t>(LineNumber), AtLineStart};
  }
  // The bytes read up to here: the next game's start, or the text's end.
  std::uint64_t Offset() const { return BlockOffset + static_cast<std::uint64_t>(At - Block); }

 private:
  int Peek() { return At < End || Refill() ? static_cast<unsigned char>(*At) : kPgnEnd; }
  int Get() {
    const int c = Peek();
    if (c == kPgnEnd) {
      return c;
    }
    ++At;
    if (c == '\n') {
      ++LineNumber;
      AtLineStart = true;
    } else if (c != '\r') {
      AtLineStart = false;
    }
    return c;
  }
  bool Refill();
  void SkipBlanks();
  void SkipLine();
  void SkipSpaces();
  bool SkipBom();
  std::string_view ReadSymbol();
  std::string ReadCharacter();
  // Each consumes its token and answers an error text, empty (or none) when it is well
  // formed.
  std::string ReadTagPair(std::string* name, std::string* value);
  const char* ReadBraceComment(std::string* text);
  const char* PassBraceComment();
  std::string ReadLineComment();
  int ReadNumber();
  std::string ReadSuffix();
  // Reads one token of a game; false at its end.
  bool Step(PgnVisitor& visitor);
  void StepTag(PgnVisitor& visitor);
  void StepComment(PgnVisitor& visitor, int c);
  void StepVariation(PgnVisitor& visitor, int c);
  void StepAnnotation(PgnVisitor& visitor, int c);
  bool Telling() const { return Error.empty() && !SkippingGame && SkipDepth == 0; }
  void Take(const PgnAnswer& answer);
  void Fail(const std::string& reason);
  void Symbol(PgnVisitor& visitor, std::string_view symbol);
  void Begin(PgnVisitor& visitor);

  std::unique_ptr<PgnSource> OwnSource;
  PgnSource& Source;
  const char* Block = nullptr;
  const char* At = nullptr;
  const char* End = nullptr;
  std::uint64_t BlockOffset = 0;
  std::size_t LineNumber = 1;
  bool AtLineStart = true;
  std::string SymbolText;

  std::uint32_t TokenLine = 1;
  std::uint64_t TokenOffset = 0;
  bool TokenAtLineStart = true;
  std::size_t GameNumber = 0;

  // The game at hand.
  PgnGameStart Start;
  std::uint64_t TextEnd = 0;
  bool Started = false;
  bool MovetextSeen = false;
  bool WaitingSeen = false;
  std::vector<std::string> Waiting;  // comments before the game's first tag or move
  int Depth = 0;
  int SkipDepth = 0;  // the depth of the variation read past, 0 when none is
  bool SkippingGame = false;
  std::string Error;
};

}  // namespace tarnel::model::notation
