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
      Entries.push_back({MoveListEntry::COMMENT, text, nullptr, Depth});
    } else if (std::string words = CommentWords({text}); !words.empty()) {
      Entries.push_back({MoveListEntry::COMMENT, std::move(words), nullptr, Depth});
    } else {
      return false;
    }
    return true;
  }
  void Move(const GameState& node, const std::string& number) override {
    const std::string san = SanOf(node);
    Entries.push_back(
        {MoveListEntry::MOVE, number.empty() ? san : number + " " + san, &node, Depth});
  }
  void Nag(int nag) override {
    if (!Entries.empty() && Entries.back().Kind == MoveListEntry::MOVE) {
      Entries.back().Text += NagText(nag);
    }
  }
  void BeginVariation() override {
    ++Depth;
    Entries.push_back({MoveListEntry::OPEN, "(", nullptr, Depth});
  }
  void EndVariation() override {
    Entries.push_back({MoveListEntry::CLOSE, ")", nullptr, Depth});
    --Depth;
  }

  std::vector<MoveListEntry> Entries;

 private:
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
