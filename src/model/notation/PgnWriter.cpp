#include "model/notation/PgnWriter.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/FenWriter.hpp"
#include "model/GameResult.hpp"
#include "model/notation/CommentCommands.hpp"
#include "model/notation/Movetext.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model::notation {

namespace {

constexpr std::size_t kLineLimit = 80;

const char* const kRoster[] = {"Event", "Site", "Date", "Round", "White", "Black", "Result"};

bool InRoster(const std::string& name) {
  for (const char* roster : kRoster) {
    if (name == roster) {
      return true;
    }
  }
  return false;
}

std::string Escaped(const std::string& value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (char c : value) {
    if (c == '"' || c == '\\') {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

void WriteTag(std::ostream& out, const std::string& name, const std::string& value) {
  out << '[' << name << " \"" << Escaped(value) << "\"]\n";
}

// Fills lines with tokens separated by single spaces.
class LineFiller {
 public:
  explicit LineFiller(std::ostream& out) : Out(out) {}

  // The token with whatever must stick to it on either side.
  void Add(std::string_view token, std::string_view before = {}, std::string_view after = {}) {
    const std::size_t size = Opening.size() + before.size() + token.size() + after.size();
    if (Length > 0 && Length + 1 + size > kLineLimit) {
      Out << '\n';
      Length = 0;
    }
    if (Length > 0) {
      Out << ' ';
      ++Length;
    }
    Out << Opening << before << token << after;
    Length += size;
    Opening.clear();
  }

  // "(" goes onto the token after it, ")" onto the one before it.
  void Open() { Opening += '('; }
  void Close() {
    if (Length + 1 > kLineLimit) {
      Out << '\n';
      Length = 0;
    }
    Out << ')';
    ++Length;
  }

  // A comment's words may go onto several lines; a reader makes the line end one space. A
  // brace comment cannot hold "}": such a text goes after ";", which runs to the line's end.
  void AddComment(const std::string& text) {
    if (text.find('}') == std::string::npos) {
      AddWords(text);
      return;
    }
    std::string line = ";" + text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    Add(line);
    Out << '\n';
    Length = 0;
  }

  void End() {
    Out << "\n\n";
    Length = 0;
  }

 private:
  void AddWords(std::string_view text) {
    if (text.empty()) {
      Add("{}");
      return;
    }
    bool first = true;
    while (!text.empty()) {
      const std::size_t end = text.find(' ');
      const std::string_view word = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      Add(word, first ? "{" : "", text.empty() ? "}" : "");
      first = false;
    }
  }

  std::ostream& Out;
  std::size_t Length = 0;
  std::string Opening;
};

// The movetext in lines of tokens.
class MovetextWriter : public MovetextVisitor {
 public:
  explicit MovetextWriter(std::ostream& out) : Filler(out) {}

  void Write(const GameState& root, const std::string& result) {
    WalkMovetext(root, *this);
    Filler.Add(result);
    Filler.End();
  }

  // A comment in the file is text a reader sees, commands and all.
  bool Comment(const std::string& text) override {
    Filler.AddComment(text);
    return true;
  }
  // The position's marks go into its first comment, before the words.
  bool Comments(const GameState& node) override {
    if (node.Marks.Empty()) {
      return MovetextVisitor::Comments(node);
    }
    const std::vector<std::string>& comments = node.Comments;
    Filler.AddComment(CommentWithMarks(comments.empty() ? "" : comments.front(), node.Marks));
    for (std::size_t n = 1; n < comments.size(); ++n) {
      Filler.AddComment(comments[n]);
    }
    return true;
  }
  void Move(const GameState& node, const std::string& number) override {
    if (!number.empty()) {
      Filler.Add(number);
    }
    Filler.Add(SanOf(node));
  }
  void Nag(int nag) override { Filler.Add("$" + std::to_string(nag)); }
  void BeginVariation() override { Filler.Open(); }
  void EndVariation() override { Filler.Close(); }

 private:
  LineFiller Filler;
};

// What the roster's tags hold when nothing is known.
std::string UnknownValue(const std::string& name) {
  if (name == "Result") {
    return "*";
  }
  return name == "Date" ? "????.??.??" : "?";
}

}  // namespace

void WritePgn(std::ostream& out, const PgnGame& game) {
  for (const char* name : kRoster) {
    const std::string value = game.TagValue(name);
    const bool known = !value.empty() && !(value == "?" && std::string(name) == "Date");
    WriteTag(out, name, known ? value : UnknownValue(name));
  }
  for (const PgnTag& tag : game.Tags()) {
    if (!InRoster(tag.Name)) {
      WriteTag(out, tag.Name, tag.Value);
    }
  }
  const GameState& root = game.GetGame().Root();
  if (const std::string first = FenText(root.Reached); first != kStartFen) {
    WriteTag(out, "SetUp", "1");
    WriteTag(out, "FEN", first);
  }
  out << '\n';
  // The movetext ends with a result token even when the tag holds something else.
  const std::string result = game.TagValue("Result");
  const bool token = IsDecided(result);
  MovetextWriter(out).Write(root, token ? result : "*");
}

}  // namespace tarnel::model::notation
