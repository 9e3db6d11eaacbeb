/*
 * Splits a stream of PGN text into games and tells a visitor what each holds, one token at a time.
 * ReadGame repeats Step, which skips blanks, notes where the token starts and hands it to the
 * reader for its kind. The visitor's answers come back through Take and may refuse the game or
 * skip the rest of it. An error does not stop the reading: tokens are still consumed up to the
 * game's end, so the next ReadGame starts at the right place. Text arrives in blocks, and a token
 * may run across their border.
 */
#include "model/notation/PgnReader.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/notation/Nag.hpp"
#include "model/notation/TextEncoding.hpp"

namespace tarnel::model::notation {

namespace {

constexpr int kEnd = kPgnEnd;
constexpr std::size_t kStreamBlock = 1 << 16;
// No move or result is longer; a longer word is kept to this length, enough to quote it.
constexpr std::size_t kLongestSymbol = 64;
constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
const char* const kUnclosedComment = "a comment is not closed";

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

PgnStreamSource::PgnStreamSource(std::istream& in) : Buffer(in.rdbuf()), Block(kStreamBlock) {}

// Reads from the stream's buffer directly, so the stream's own state flags are not updated. The
// view points into Block and is overwritten by the next call; an empty one means the end.
std::string_view PgnStreamSource::NextBlock() {
  if (Buffer == nullptr) {
    return {};
  }
  const std::streamsize count =
      Buffer->sgetn(Block.data(), static_cast<std::streamsize>(Block.size()));
  return {Block.data(), count > 0 ? static_cast<std::size_t>(count) : 0};
}

PgnReader::PgnReader(std::istream& in) : PgnReader(in, PgnGameStart{}) {}

PgnReader::PgnReader(std::istream& in, const PgnGameStart& start)
    : OwnSource(std::make_unique<PgnStreamSource>(in)), Source(*OwnSource) {
  // Offsets go on from the given start, so they refer to the whole text even when reading begins
  // in its middle.
  BlockOffset = start.Offset;
  AtLineStart = start.AtLineStart;
}

PgnReader::PgnReader(PgnSource& source, const PgnGameStart& start) : Source(source) {
  BlockOffset = start.Offset;
  AtLineStart = start.AtLineStart;
}

bool PgnReader::Refill() {
  // Must come first, while the pointers still describe the old block.
  BlockOffset = Offset();
  const std::string_view next = Source.NextBlock();
  Block = At = next.data();
  End = next.data() + next.size();
  return !next.empty();
}

// A byte-order mark where a token may start: the text's first bytes, or those of a file
// joined to another. A mark cut short is taken as far as it goes.
bool PgnReader::SkipBom() {
  if (Peek() != kBom[0]) {
    return false;
  }
  // With three bytes at hand, any other sequence that starts like a mark is left unread, to be
  // reported as a character.
  if (End - At >= 3 && std::memcmp(At, kBom, 3) != 0) {
    return false;
  }
  for (const unsigned char byte : kBom) {
    if (Peek() != byte) {
      break;
    }
    ++At;  // the line's start is what it was: a mark is no character of the text
  }
  return true;
}

// White space, byte-order marks, and lines that start with "%".
void PgnReader::SkipBlanks() {
  for (;;) {
    for (; At < End && IsPgnBlank(static_cast<unsigned char>(*At)); ++At) {
      if (*At == '\n') {
        ++LineNumber;
        AtLineStart = true;
      } else if (*At != '\r') {
        // A space or tab ends the line's start, so a "%" after it does not hide the line; a
        // carriage return changes nothing.
        AtLineStart = false;
      }
    }
    const int c = Peek();
    if (c == '%' && AtLineStart) {
      SkipLine();
    } else if (c == kEnd || (!IsPgnBlank(c) && !SkipBom())) {
      return;
    }
  }
}

void PgnReader::SkipLine() {
  for (int c = Get(); c != kEnd && c != '\n'; c = Get()) {
  }
}

void PgnReader::SkipSpaces() {
  while (Peek() == ' ' || Peek() == '\t') {
    Get();
  }
}

// The text is copied because a word may continue in the next block. The view returned is good
// until the next call.
std::string_view PgnReader::ReadSymbol() {
  SymbolText.clear();
  while (IsSymbolChar(Peek())) {
    const char* start = At;
    while (At < End && IsSymbolChar(static_cast<unsigned char>(*At))) {
      ++At;
    }
    // At most 65 characters are kept: with 60 stored there is room for 5, and with 65 for none,
    // while the rest of the word is still consumed.
    const std::size_t room = kLongestSymbol + 1 - std::min(SymbolText.size(), kLongestSymbol + 1);
    SymbolText.append(start, std::min(room, static_cast<std::size_t>(At - start)));
  }
  AtLineStart = false;
  return SymbolText;
}

// The character a byte starts, whole: a message quotes valid UTF-8.
std::string PgnReader::ReadCharacter() {
  std::string character(1, static_cast<char>(Get()));
  const std::size_t length = SequenceLength(static_cast<unsigned char>(character[0]));
  while (character.size() < length && (Peek() & 0xC0) == 0x80) {
    character += static_cast<char>(Get());
  }
  return AsUtf8(character);
}

// Reads a tag pair from its "[" on, its value's escapes undone; answers why it is malformed,
// or nothing.
std::string PgnReader::ReadTagPair(std::string* name, std::string* value) {
  Get();  // '['
  SkipSpaces();
  while (IsTagNameChar(Peek())) {
    *name += static_cast<char>(Get());
  }
  SkipSpaces();
  if (name->empty() || Peek() != '"') {
    // The rest of the line is given up, so that reading resumes on a fresh line instead of taking
    // the tag's remains for moves.
    SkipLine();
    return "a tag pair is malformed";
  }
  Get();
  for (int c = Get();; c = Get()) {
    // The line's end has been consumed here, so no SkipLine follows: it would swallow the next
    // line too.
    if (c == kEnd || c == '\n') {
      return "a tag value is not closed";
    }
    if (c == '"') {
      break;
    }
    // A backslash escapes only a quote or another backslash; before any other character it stays
    // in the value as it is.
    if (c == '\\' && (Peek() == '"' || Peek() == '\\')) {
      c = Get();
    }
    *value += static_cast<char>(c);
  }
  SkipSpaces();
  if (Peek() != ']') {
    SkipLine();
    return "a tag pair is not closed";
  }
  Get();
  return "";
}

const char* PgnReader::ReadBraceComment(std::string* text) {
  Get();  // '{'
  bool space = false;
  for (int c = Get();; c = Get()) {
    if (c == kEnd) {
      return kUnclosedComment;
    }
    if (c == '}') {
      return nullptr;
    }
    if (IsPgnBlank(c)) {
      // A run of blanks becomes one space, written only when more text follows, so "{ good   move
      // }" gives "good move".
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

// A comment whose text nobody wants, passed over a block at a time.
const char* PgnReader::PassBraceComment() {
  Get();  // '{'
  while (Peek() != kEnd) {
    const char* close = static_cast<const char*>(std::memchr(At, '}', End - At));
    const char* stop = close != nullptr ? close : End;
    // The lines are counted here because At jumps ahead without passing through Get.
    LineNumber += static_cast<std::size_t>(std::count(At, stop, '\n'));
    At = stop;
    if (close != nullptr) {
      ++At;
      AtLineStart = false;
      return nullptr;
    }
  }
  return kUnclosedComment;
}

std::string PgnReader::ReadLineComment() {
  Get();  // ';'
  std::string text;
  bool space = false;
  // The line's end is left unread, so SkipBlanks meets it and sees that a new line starts.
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
  while (IsDigit(Peek())) {
    any = true;
    number = number * 10 + (Get() - '0');
    // Holding the value at 256 keeps a long run of digits from overflowing: "$1000" goes 1, 10,
    // 100, 256. The caller rejects it, as it does the -1 for a "$" without digits.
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
  // The first error stays, since later ones are often its consequences. Its line is where the
  // token began, not where reading stopped.
  if (Error.empty()) {
    Error = "game " + std::to_string(GameNumber) + ", line " + std::to_string(TokenLine) + ", " +
            reason;
  }
}

void PgnReader::Take(const PgnAnswer& answer) {
  if (answer.Refuses()) {
    Fail(answer.Refusal());
  } else if (answer.SkipsGame()) {
    SkippingGame = true;
  }
}

// Comments read before the game's first tag or move are the game's, said before it.
void PgnReader::Begin(PgnVisitor& visitor) {
  if (Started) {
    return;
  }
  Started = true;
  ++GameNumber;
  // When comments came first, Start already holds the place of the first of them.
  if (!WaitingSeen) {
    Start = {TokenOffset, TokenLine, TokenAtLineStart};
  }
  visitor.BeginGame();
  for (std::string& comment : Waiting) {
    visitor.Comment(std::move(comment));
  }
  Waiting.clear();
}

bool PgnReader::ReadGame(PgnVisitor& visitor) {
  Started = false;
  WaitingSeen = false;
  Waiting.clear();
  MovetextSeen = false;
  Depth = 0;
  SkipDepth = 0;
  SkippingGame = false;
  Error.clear();
  while (Step(visitor)) {
  }
  // Comments with no game after them do not make one: they are dropped and the answer is false. A
  // game with errors still answers true, its error told through EndGame.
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
  if (Started) {
    // Taken before the blanks are skipped, so the game's text does not include the space after its
    // last token.
    TextEnd = Offset();
  }
  SkipBlanks();
  TokenLine = static_cast<std::uint32_t>(LineNumber);
  TokenOffset = Offset();
  TokenAtLineStart = AtLineStart;
  const int c = Peek();
  if (c == kEnd) {
    return false;
  }
  if (c == '[') {
    if (MovetextSeen) {
      // The "[" stays unread, and the next ReadGame begins with it.
      return false;  // the next game's tags: this one had no result
    }
    Begin(visitor);
    StepTag(visitor);
    return true;
  }
  if (c == '{' || c == ';') {
    // A comment does not set MovetextSeen, so tags may still follow it.
    StepComment(visitor, c);
    return true;
  }
  Begin(visitor);
  MovetextSeen = true;
  if (c == '(' || c == ')') {
    StepVariation(visitor, c);
    return true;
  }
  if (c == '$' || c == '!' || c == '?') {
    StepAnnotation(visitor, c);
    return true;
  }
  if (c == '*') {
    Get();
    Symbol(visitor, "*");
    TextEnd = Offset();
    return false;
  }
  if (IsSymbolChar(c)) {
    const std::string_view symbol = ReadSymbol();
    const bool result = IsResult(symbol);
    Symbol(visitor, symbol);
    // The end is moved past the result here, as no further Step will do it for this game.
    TextEnd = Offset();
    return !result;
  }
  // ReadCharacter consumes at least one byte, so the loop moves on even over text it cannot use.
  Fail("the character \"" + ReadCharacter() + "\" starts no token");
  return true;
}

void PgnReader::StepTag(PgnVisitor& visitor) {
  std::string name;
  std::string value;
  const std::string error = ReadTagPair(&name, &value);
  if (!error.empty()) {
    Fail(error);
  } else if (Telling()) {
    Take(visitor.Tag(name, AsUtf8(std::move(value))));
  }
}

void PgnReader::StepComment(PgnVisitor& visitor, int c) {
  // Before the game begins there is nothing to skip yet, so only the visitor's interest in
  // comments counts.
  const bool wanted = visitor.ReadsComments() && (!Started || Telling());
  std::string text;
  const char* error = nullptr;
  if (c == ';') {
    text = ReadLineComment();
  } else if (wanted) {
    error = ReadBraceComment(&text);
  } else {
    error = PassBraceComment();
  }
  if (error != nullptr) {
    // An unclosed comment may be all that is left of the text; beginning a game gives its error
    // one to be reported with.
    Begin(visitor);
    Fail(error);
    return;
  }
  if (!Started) {
    if (!WaitingSeen) {
      WaitingSeen = true;
      Start = {TokenOffset, TokenLine, TokenAtLineStart};
    }
    if (wanted) {
      Waiting.push_back(AsUtf8(std::move(text)));
    }
  } else if (wanted) {
    visitor.Comment(AsUtf8(std::move(text)));
  }
}

void PgnReader::StepVariation(PgnVisitor& visitor, int c) {
  Get();
  if (c == '(') {
    // Depth is counted even when the visitor is told nothing, so that each ")" still finds its
    // "(".
    ++Depth;
    if (Telling()) {
      const PgnAnswer answer = visitor.BeginVariation();
      Take(answer);
      if (answer.SkipsVariation()) {
        SkipDepth = Depth;
      }
    }
    return;
  }
  // Tested before SkipDepth, whose 0 means that no variation is being skipped and would match a
  // Depth of 0.
  if (Depth == 0) {
    Fail("a \")\" closes no variation");
    return;
  }
  // This closes the variation the visitor declined. It is not told of the end, since it did not
  // enter. With SkipDepth 2, a ")" at depth 3 closes an inner one and leaves the skip in force.
  if (SkipDepth == Depth) {
    SkipDepth = 0;
  } else if (Telling()) {
    visitor.EndVariation();
  }
  --Depth;
}

void PgnReader::StepAnnotation(PgnVisitor& visitor, int c) {
  const int nag = c == '$' ? ReadNumber() : SuffixNag(ReadSuffix());
  // SuffixNag gives 0 for a suffix it does not know, such as "!!!", which is an error, while a
  // written "$0" is accepted.
  if (nag < 0 || nag > 255 || (nag == 0 && c != '$')) {
    Fail("an annotation is not a known glyph");
  } else if (nag > 0 && Telling()) {
    visitor.Nag(nag);  // $0 is the null annotation: it says nothing
  }
}

// A result ends the game; any other symbol is a move once its number is taken off.
void PgnReader::Symbol(PgnVisitor& visitor, std::string_view symbol) {
  if (IsResult(symbol)) {
    if (Depth > 0) {
      Fail("a variation is not closed at the result");
    } else if (Error.empty()) {
      // Asks only for the absence of an error, so a game the visitor chose to skip still has its
      // result told.
      visitor.Result(symbol);
    }
    return;
  }
  const std::string_view move = WithoutMoveNumber(symbol);
  // A move number standing alone leaves nothing, and "e.p." only remarks on the move before it, so
  // neither is told as a move.
  if (move.empty() || move == "e.p." || !Telling()) {
    return;
  }
  Take(visitor.Move(move));
}

}  // namespace tarnel::model::notation
