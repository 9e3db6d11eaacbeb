#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel::model::notation {

// The characters and tokens that divide a PGN text, shared by every reader of it so that
// they divide it alike.
bool IsPgnBlank(int c);
// A character of a symbol: a move, a move number, a result.
bool IsSymbolChar(int c);
bool IsResult(std::string_view symbol);
// "12", "12." and "12..." stand before moves and give nothing; "12...Nf6" gives "Nf6".
std::string_view WithoutMoveNumber(std::string_view symbol);

inline constexpr int kPgnEnd = -1;

// A reader's place in a PGN text: the line it is on and whether it is at a line's start,
// over a source of bytes whose Peek() and Get() answer kPgnEnd at its end.
template <typename Source>
class PgnCursor {
 public:
  explicit PgnCursor(Source& in) : In(in) {}

  int Peek() { return In.Peek(); }
  int Get() {
    const int c = In.Get();
    if (c == '\n') {
      ++LineNumber;
      AtLineStart = true;
    } else if (c != '\r') {
      AtLineStart = false;
    }
    return c;
  }
  std::size_t Line() const { return LineNumber; }

  // A UTF-8 byte-order mark at the text's start, once.
  void SkipBom() {
    if (BomChecked) {
      return;
    }
    BomChecked = true;
    const char bom[] = "\xEF\xBB\xBF";
    for (int k = 0; k < 3 && In.Peek() == static_cast<unsigned char>(bom[k]); ++k) {
      In.Get();
    }
  }
  // White space, and lines that start with "%".
  void SkipBlanks() {
    for (int c = Peek(); c != kPgnEnd; c = Peek()) {
      if (c == '%' && AtLineStart) {
        SkipLine();
      } else if (IsPgnBlank(c)) {
        Get();
      } else {
        return;
      }
    }
  }
  void SkipLine() {
    for (int c = Get(); c != kPgnEnd && c != '\n'; c = Get()) {
    }
  }
  void SkipSpaces() {
    while (Peek() == ' ' || Peek() == '\t') {
      Get();
    }
  }

 private:
  Source& In;
  std::size_t LineNumber = 1;
  bool AtLineStart = true;
  bool BomChecked = false;
};

bool IsTagNameChar(int c);

// Reads a tag pair from its "[" on, its value's escapes undone; answers why it is malformed,
// or nothing.
template <typename Source>
std::string ReadTagPair(PgnCursor<Source>& in, std::string* name, std::string* value) {
  in.Get();  // '['
  in.SkipSpaces();
  while (IsTagNameChar(in.Peek())) {
    *name += static_cast<char>(in.Get());
  }
  in.SkipSpaces();
  if (name->empty() || in.Peek() != '"') {
    in.SkipLine();
    return "a tag pair is malformed";
  }
  in.Get();
  for (int c = in.Get();; c = in.Get()) {
    if (c == kPgnEnd || c == '\n') {
      return "a tag value is not closed";
    }
    if (c == '"') {
      break;
    }
    if (c == '\\' && (in.Peek() == '"' || in.Peek() == '\\')) {
      c = in.Get();
    }
    *value += static_cast<char>(c);
  }
  in.SkipSpaces();
  if (in.Peek() != ']') {
    in.SkipLine();
    return "a tag pair is not closed";
  }
  in.Get();
  return "";
}

}  // namespace tarnel::model::notation
