#include "model/notation/PgnWriter.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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
  // brace would end the comment early (one read after ";" may hold it): it is written as ")".
  void AddComment(const std::string& text) {
    if (text.find('}') != std::string::npos) {
      std::string safe = text;
      std::replace(safe.begin(), safe.end(), '}', ')');
      AddWords(safe);
    } else {
      AddWords(text);
    }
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

// Writes the tree without recursion, so that neither a long line nor deep variations can
// exhaust the stack: a stack of tasks, each a move to write, a line to continue, or the
// bounds of a variation.
class MovetextWriter {
 public:
  MovetextWriter(std::ostream& out, const FenState& start) : Filler(out), Start(start) {}

  void Write(const GameState& root, const std::string& result) {
    for (const std::string& comment : root.Comments) {
      Filler.AddComment(comment);
    }
    Tasks.push_back({LINE, &root});
    while (!Tasks.empty()) {
      const Task task = Tasks.back();
      Tasks.pop_back();
      Run(task);
    }
    Filler.Add(result);
    Filler.End();
  }

 private:
  enum TASK { LINE, MOVE, OPEN, CLOSE };
  struct Task {
    TASK Kind;
    const GameState* Node;
  };

  void Run(const Task& task) {
    switch (task.Kind) {
      case OPEN:
        Filler.Open();
        NeedNumber = true;
        break;
      case CLOSE:
        Filler.Close();
        NeedNumber = true;
        break;
      case MOVE:
        WriteMove(*task.Node);
        break;
      case LINE:
        Continue(*task.Node);
        break;
    }
  }

  // The main move after node, its alternatives in parentheses, then the rest of the line:
  // pushed in reverse, since the last task pushed runs first.
  void Continue(const GameState& node) {
    const std::vector<GameState*>& children = node.NextStates;
    if (children.empty()) {
      return;
    }
    Tasks.push_back({LINE, children.front()});
    for (std::size_t k = children.size() - 1; k >= 1; --k) {
      Tasks.push_back({CLOSE, nullptr});
      Tasks.push_back({LINE, children[k]});
      Tasks.push_back({MOVE, children[k]});
      Tasks.push_back({OPEN, nullptr});
    }
    Tasks.push_back({MOVE, children.front()});
  }

  void WriteMove(const GameState& node) {
    for (const std::string& comment : node.CommentsBefore) {
      Filler.AddComment(comment);
      NeedNumber = true;
    }
    // The mover's half-move counted from a White move of the first position's number.
    const std::size_t ply = node.Ply - 1 + (Start.ActiveColor == BLACK ? 1 : 0);
    const std::string number = std::to_string(Start.FullMove + ply / 2);
    if (ply % 2 == 0) {
      Filler.Add(number + ".");
    } else if (NeedNumber) {
      Filler.Add(number + "...");
    }
    Filler.Add(node.San);
    NeedNumber = false;
    for (int nag : node.Nags) {
      Filler.Add("$" + std::to_string(nag));
    }
    for (const std::string& comment : node.Comments) {
      Filler.AddComment(comment);
      NeedNumber = true;
    }
  }

  LineFiller Filler;
  FenState Start;
  std::vector<Task> Tasks;
  bool NeedNumber = true;
};

}  // namespace

void WritePgn(std::ostream& out, const PgnGame& game) {
  for (const char* name : kRoster) {
    const std::string value = game.TagValue(name);
    WriteTag(out, name, !value.empty() ? value : (std::string(name) == "Result" ? "*" : "?"));
  }
  for (const PgnTag& tag : game.Tags()) {
    if (!InRoster(tag.Name)) {
      WriteTag(out, tag.Name, tag.Value);
    }
  }
  const GameState& root = game.GetGame().Root();
  if (root.FEN != kStandardStart) {
    WriteTag(out, "SetUp", "1");
    WriteTag(out, "FEN", root.FEN);
  }
  out << '\n';
  // The movetext ends with a result token even when the tag holds something else.
  const std::string result = game.TagValue("Result");
  const bool token = result == "1-0" || result == "0-1" || result == "1/2-1/2";
  MovetextWriter(out, Fen(root.FEN).GetState()).Write(root, token ? result : "*");
}

}  // namespace tarnel::model::notation
