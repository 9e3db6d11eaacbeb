/*
 * Turns a stream of PGN text into calls on a visitor, one game for each ReadGame. ReadGame resets
 * the state of the game and calls Step until it answers false; Step peeks at one byte, picks the
 * kind of token it starts, consumes that token and passes it on. The first error is kept in Error
 * and silences the visitor until EndGame, while tokens are still consumed up to the game's end.
 * The place in the stream, the line count and GameNumber carry over from one game to the next.
 */
#include "model/notation/PgnReader.hpp"

#include <cctype>
#include <utility>

#include "model/notation/Nag.hpp"
#include "model/notation/PgnTokens.hpp"
#include "model/notation/TextEncoding.hpp"

namespace tarnel::model::notation {

namespace {

constexpr int kEnd = kPgnEnd;
static_assert(std::char_traits<char>::eof() == kEnd, "the stream's end is the cursor's");
// No move or result is longer; a longer word is kept to this length, enough to quote it.
constexpr std::size_t kLongestSymbol = 64;

}  // namespace

// Bytes reads the stream's buffer directly, so the flags of in do not tell when the text has
// ended. Text keeps a reference to Bytes, which is why Bytes is declared before it.
PgnReader::PgnReader(std::istream& in) : Bytes{in.rdbuf()}, Text(Bytes) {}

std::string PgnReader::ReadSymbol() {
  std::string symbol;
  while (IsSymbolChar(Peek())) {
    const char c = static_cast<char>(Get());
    if (symbol.size() <= kLongestSymbol) {
      symbol += c;
    }
  }
  return symbol;
}

// The character a byte starts, whole: a message quotes valid UTF-8.
std::string PgnReader::ReadCharacter() {
  std::string character(1, static_cast<char>(Get()));
  const std::size_t length = SequenceLength(static_cast<unsigned char>(character[0]));
  // The end is -1, which the mask turns into 0xC0 and not 0x80, so a sequence cut short by the end
  // stops here, as one cut short by another byte does.
  while (character.size() < length && (Peek() & 0xC0) == 0x80) {
    character += static_cast<char>(Get());
  }
  return AsUtf8(character);
}

std::string PgnReader::ReadBraceComment(std::string* text) {
  Get();  // '{'
  bool space = false;
  for (int c = Get();; c = Get()) {
    if (c == kEnd) {
      return "a comment is not closed";
    }
    if (c == '}') {
      return "";
    }
    if (IsPgnBlank(c)) {
      // A blank is only noted and is written before the next character, so blanks at either end
      // vanish: "{ a  b }" gives "a b".
      space = !text->empty();
      continue;
    }
    if (space) {
      *text += ' ';
      space = false;
    }
    *text += static_cast<char>(c);
  }
}

std::string PgnReader::ReadLineComment() {
  Get();  // ';'
  std::string text;
  bool space = false;
  // The '\n' is peeked at and left for SkipBlanks; the '\r' of a CR LF end counts as a trailing
  // blank and is dropped.
  for (int c = Peek(); c != kEnd && c != '\n'; c = Peek()) {
    Get();
    if (IsPgnBlank(c)) {
      space = !text.empty();
      continue;
    }
    if (space) {
      text += ' ';
      space = false;
    }
    text += static_cast<char>(c);
  }
  return text;
}

int PgnReader::ReadNumber() {
  Get();  // '$'
  int number = 0;
  bool any = false;
  while (std::isdigit(Peek())) {
    any = true;
    number = number * 10 + (Get() - '0');
    // Holding the value at 256 keeps a long run of digits from overflowing: "$9999" goes 9, 99,
    // 256, 256. A "$" without digits gives -1, and Step refuses both.
    if (number > 255) {
      number = 256;  // out of the standard's range either way
    }
  }
  return any ? number : -1;
}

std::string PgnReader::ReadSuffix() {
  std::string suffix;
  while (Peek() == '!' || Peek() == '?') {
    suffix += static_cast<char>(Get());
  }
  return suffix;
}

void PgnReader::Fail(const std::string& reason) {
  // Only the first reason is kept, since later ones may follow from it. TokenLine is where the
  // token starts, even when it ends lines further on.
  if (Error.empty()) {
    Error = "game " + std::to_string(GameNumber) + ", line " + std::to_string(TokenLine) + ", " +
            reason;
  }
}

// Comments read before the game's first tag or move are the game's, said before it.
void PgnReader::Begin(PgnVisitor& visitor) {
  // GameNumber grows only here, so comments with no game after them are not counted as one.
  if (!Started) {
    Started = true;
    ++GameNumber;
    visitor.BeginGame();
    for (std::string& comment : Waiting) {
      visitor.Comment(std::move(comment));
    }
    Waiting.clear();
  }
}

bool PgnReader::ReadGame(PgnVisitor& visitor) {
  Text.SkipBom();
  Started = false;
  Waiting.clear();
  MovetextSeen = false;
  Depth = 0;
  Error.clear();
  while (Step(visitor)) {
  }
  if (!Started) {
    return false;
  }
  if (Depth > 0) {
    Fail("a variation is not closed at the end of the game");
  }
  visitor.EndGame(Error);
  return true;
}

bool PgnReader::Step(PgnVisitor& visitor) {
  Text.SkipBlanks();
  TokenLine = Text.Line();
  const int c = Peek();
  if (c == kEnd) {
    return false;
  }
  if (c == '[') {
    if (MovetextSeen) {
      // The "[" stays unread, so the next ReadGame starts with it.
      return false;  // the next game's tags: this one had no result
    }
    Begin(visitor);
    std::string name;
    std::string value;
    const std::string error = ReadTagPair(Text, &name, &value);
    if (!error.empty()) {
      Fail(error);
    } else if (Error.empty()) {
      const std::string refused = visitor.Tag(name, AsUtf8(std::move(value)));
      if (!refused.empty()) {
        Fail(refused);
      }
    }
    return true;
  }
  if (c == '{' || c == ';') {
    std::string text;
    std::string error;
    if (c == '{') {
      error = ReadBraceComment(&text);
    } else {
      text = ReadLineComment();
    }
    if (!error.empty()) {
      // An unclosed comment has run to the end of the text; beginning a game gives the error an
      // EndGame to reach even when nothing else was read.
      Begin(visitor);
      Fail(error);
    } else if (!Started) {
      Waiting.push_back(AsUtf8(std::move(text)));
    } else if (Error.empty()) {
      visitor.Comment(AsUtf8(std::move(text)));
    }
    return true;
  }
  Begin(visitor);
  MovetextSeen = true;
  if (c == '(') {
    Get();
    ++Depth;
    if (Error.empty()) {
      const std::string refused = visitor.BeginVariation();
      if (!refused.empty()) {
        Fail(refused);
      }
    }
    return true;
  }
  if (c == ')') {
    Get();
    if (Depth == 0) {
      Fail("a \")\" closes no variation");
    } else {
      --Depth;
      if (Error.empty()) {
        visitor.EndVariation();
      }
    }
    return true;
  }
  if (c == '$' || c == '!' || c == '?') {
    const int nag = c == '$' ? ReadNumber() : SuffixNag(ReadSuffix());
    if (nag < 0 || nag > 255 || (nag == 0 && c != '$')) {
      Fail("an annotation is not a known glyph");
    } else if (nag > 0 && Error.empty()) {
      visitor.Nag(nag);  // $0 is the null annotation: it says nothing
    }
    return true;
  }
  if (c == '*') {
    Get();
    Symbol(visitor, "*");
    return false;
  }
  if (IsSymbolChar(c)) {
    std::string symbol = ReadSymbol();
    // Tested before the symbol is moved away, because Step must also tell ReadGame that the game
    // is over.
    if (IsResult(symbol)) {
      Symbol(visitor, std::move(symbol));
      return false;
    }
    Symbol(visitor, std::move(symbol));
    return true;
  }
  // ReadCharacter takes at least one byte, so the loop in ReadGame moves on even through text that
  // holds no token.
  Fail("the character \"" + ReadCharacter() + "\" starts no token");
  return true;
}

// A result ends the game; any other symbol is a move once its number is taken off.
void PgnReader::Symbol(PgnVisitor& visitor, std::string symbol) {
  if (IsResult(symbol)) {
    if (Depth > 0) {
      Fail("a variation is not closed at the result");
    } else if (Error.empty()) {
      visitor.Result(symbol);
    }
    return;
  }
  const std::string_view move = WithoutMoveNumber(symbol);
  // "12." leaves nothing, and an "e.p." standing alone belongs to the move before it, so neither
  // reaches the visitor.
  if (move.empty() || move == "e.p." || !Error.empty()) {
    return;
  }
  const std::string refused = visitor.Move(move);
  if (!refused.empty()) {
    Fail(refused);
  }
}

}  // namespace tarnel::model::notation
