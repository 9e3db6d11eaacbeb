/*
 * Gathers the words and glyphs around one move, taking the words before it from the node itself or
 * from its parent.
 */
#include "model/notation/MoveAnnotation.hpp"

#include "model/notation/CommentCommands.hpp"

namespace tarnel::model::notation {

// AnnotationOf reads the parent when this is false, so a node without one must give true.
bool HasOwnCommentBefore(const GameState& node) {
  return node.ParentState == nullptr || VariationStart(node) == &node;
}

MoveAnnotation AnnotationOf(const GameState& node) {
  MoveAnnotation annotation;
  annotation.Before =
      CommentWords(HasOwnCommentBefore(node) ? node.CommentsBefore : node.ParentState->Comments);
  annotation.After = CommentWords(node.Comments);
  annotation.Nags = node.Nags;
  return annotation;
}

}  // namespace tarnel::model::notation
