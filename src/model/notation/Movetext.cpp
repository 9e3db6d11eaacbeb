#include "model/notation/Movetext.hpp"

#include <vector>

#include "model/notation/MoveNumber.hpp"

namespace tarnel::model::notation {

namespace {

// A stack of tasks, each a move to tell, a line to continue, or the bounds of a variation.
class MovetextWalk {
 public:
  MovetextWalk(MovetextVisitor& visitor, const PositionState& start)
      : Visitor(visitor), Start(start) {}

  void Walk(const GameState& root) {
    Visitor.Comments(root);
    Tasks.push_back({LINE, &root});
    while (!Tasks.empty()) {
      const Task task = Tasks.back();
      Tasks.pop_back();
      Run(task);
    }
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
        Visitor.BeginVariation();
        NeedNumber = true;
        break;
      case CLOSE:
        Visitor.EndVariation();
        NeedNumber = true;
        break;
      case MOVE:
        TellMove(*task.Node);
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

  void TellMove(const GameState& node) {
    for (const std::string& comment : node.CommentsBefore) {
      NeedNumber = Visitor.Comment(comment) || NeedNumber;
    }
    // The mover's half-move counted from a White move of the first position's number.
    const std::size_t ply = node.Ply - 1 + (Start.ActiveColor == BLACK ? 1 : 0);
    const int number = Start.FullMove + static_cast<int>(ply / 2);
    if (ply % 2 == 0) {
      Visitor.Move(node, MoveNumberText(number, WHITE));
    } else {
      Visitor.Move(node, NeedNumber ? MoveNumberText(number, BLACK) : std::string());
    }
    NeedNumber = false;
    for (int nag : node.Nags) {
      Visitor.Nag(nag);
    }
    NeedNumber = Visitor.Comments(node) || NeedNumber;
  }

  MovetextVisitor& Visitor;
  PositionState Start;
  std::vector<Task> Tasks;
  bool NeedNumber = true;
};

}  // namespace

bool MovetextVisitor::Comments(const GameState& node) {
  bool shown = false;
  for (const std::string& comment : node.Comments) {
    shown = Comment(comment) || shown;
  }
  return shown;
}

void WalkMovetext(const GameState& root, MovetextVisitor& visitor) {
  MovetextWalk(visitor, root.Reached.State()).Walk(root);
}

}  // namespace tarnel::model::notation
