#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "model/notation/PgnTokens.hpp"

namespace tarnel::model::notation {

// What a PGN reader finds in one game, in the order of the text. The calls that return a
// text return an empty one to go on, or why the game cannot be read; the reader then stops
// calling until the game's end and hands the reason to EndGame.
class PgnVisitor {
 public:
  virtual ~PgnVisitor() = default;

  virtual void BeginGame() {}
  // The value with its escapes undone.
  virtual std::string Tag(const std::string& name, const std::string& value) = 0;
  // The move's text without move number or suffix annotations ("!?" comes as a NAG).
  virtual std::string Move(std::string_view san) = 0;
  virtual void Nag(int nag) = 0;
  // The text between braces, or after ";", its runs of white space made one space.
  virtual void Comment(std::string text) = 0;
  // A variation replaces the move read last.
  virtual std::string BeginVariation() = 0;
  virtual void EndVariation() = 0;
  virtual void Result(std::string_view result) = 0;
  // Empty when the whole game was read; else "game 3, line 17, move 12... Nxe5: illegal, no
  // legal move matches" or the like.
  virtual void EndGame(const std::string& error) = 0;
};

// Reads games one at a time from a stream, holding no more than the game at hand: tags with
// escapes, move numbers "12." and "12...", comments in braces and after ";", lines starting
// with "%", NAGs and suffix annotations, variations nested to any depth, results, CR LF
// line ends and a UTF-8 byte-order mark. A game that fails leaves the next one readable.
// Tag values and comments that are not valid UTF-8 are read as Latin-1, each on its own.
// Comments before a game's first tag are the game's; comments after the last game are none.
class PgnReader {
 public:
  explicit PgnReader(std::istream& in);

  // Reads the next game through the visitor; false, with no call, when no game is left.
  bool ReadGame(PgnVisitor& visitor);

 private:
  // The bytes of the stream, as the cursor reads them.
  struct StreamBytes {
    std::streambuf* Buffer;
    int Peek() { return Buffer->sgetc(); }
    int Get() { return Buffer->sbumpc(); }
  };

  int Peek() { return Text.Peek(); }
  int Get() { return Text.Get(); }
  std::string ReadSymbol();
  std::string ReadCharacter();
  // Each consumes its token and answers an error text, empty when it is well formed.
  std::string ReadBraceComment(std::string* text);
  std::string ReadLineComment();
  int ReadNumber();
  std::string ReadSuffix();
  // Reads one token of a game; false at its end.
  bool Step(PgnVisitor& visitor);
  void Fail(const std::string& reason);
  void Symbol(PgnVisitor& visitor, std::string symbol);
  void Begin(PgnVisitor& visitor);

  StreamBytes Bytes;
  PgnCursor<StreamBytes> Text;
  std::size_t TokenLine = 1;
  std::size_t GameNumber = 0;

  // The game at hand.
  bool Started = false;
  bool MovetextSeen = false;
  std::vector<std::string> Waiting;  // comments before the game's first tag or move
  int Depth = 0;
  std::string Error;
};

}  // namespace tarnel::model::notation
