/*
 * Flattens a history tree into the entries of a move list, and joins such entries into one line of
 * text. WalkMovetext drives the collector, whose callbacks append entries in reading order, so the
 * tree's shape survives only as parentheses and depths. The entries point into the tree, which
 * must outlive their use.
 */
#include "model/notation/MoveListEntries.hpp"

#include "model/notation/CommentCommands.hpp"
#include "model/notation/Movetext.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model::notation {

namespace {

class EntryCollector : public MovetextVisitor {
 public:
  // A comment is shown by its words: its commands (an evaluation, a clock's time) are drawn
  // elsewhere or not at all.
  bool Comment(const std::string& text) override {
    if (text.find("[%") == std::string::npos) {
      Add(MoveListEntry::COMMENT, text);
    } else if (std::string words = CommentWords({text}); !words.empty()) {
      Add(MoveListEntry::COMMENT, std::move(words));
    } else {
      // False tells the walk that nothing was shown, so a Black move that follows gets no "2..."
      // on account of this comment.
      return false;
    }
    return true;
  }
  void Move(const GameState& node, const std::string& number) override {
    Add(MoveListEntry::MOVE, number.empty() ? SanOf(node) : number + " " + SanOf(node), &node);
    if (const auto evaluation = ReadEval(node.Comments)) {
      Entries.back().Score = EvaluationText(*evaluation);
    }
  }
  void Nag(int nag) override {
    // The walk tells a move's glyphs right after the move and before its comments, so the last
    // entry is the move they belong to.
    if (!Entries.empty() && Entries.back().Kind == MoveListEntry::MOVE) {
      Entries.back().Text += NagText(nag);
    }
  }
  void BeginVariation() override {
    // Raised before "(" is added and lowered after ")", so both parentheses carry the depth of the
    // moves they enclose.
    ++Depth;
    Add(MoveListEntry::OPEN, "(");
  }
  void EndVariation() override {
    Add(MoveListEntry::CLOSE, ")");
    --Depth;
  }

  std::vector<MoveListEntry> Entries;

 private:
  void Add(MoveListEntry::KIND kind, std::string text, const GameState* node = nullptr) {
    MoveListEntry& entry = Entries.emplace_back();
    entry.Kind = kind;
    entry.Text = std::move(text);
    entry.Node = node;
    entry.Depth = Depth;
  }

  int Depth = 0;
};

}  // namespace

std::vector<MoveListEntry> MoveListEntries(const GameState& root) {
  EntryCollector collector;
  WalkMovetext(root, collector);
  return std::move(collector.Entries);
}

std::string MoveListText(const std::vector<MoveListEntry>& entries) {
  std::string text;
  bool afterOpen = true;
  for (const MoveListEntry& entry : entries) {
    if (!afterOpen && entry.Kind != MoveListEntry::CLOSE) {
      text += ' ';
    }
    text += entry.Kind == MoveListEntry::COMMENT ? "{" + entry.Text + "}" : entry.Text;
    afterOpen = entry.Kind == MoveListEntry::OPEN;
  }
  return text;
}

}  // namespace tarnel::model::notation
