#pragma once

#include <wx/menu.h>

#include <boost/optional.hpp>

#include "play/GameSession.hpp"

namespace tarnel::gui {

// The ids of the Annotate menu, which the move list's context menu repeats.
enum {
  ID_FirstAnnotation = 500,
  ID_Comment = ID_FirstAnnotation,
  ID_ClearMarks,
  ID_PromoteVariation,
  ID_DeleteVariation,
  ID_DeleteFromHere,
  ID_CopyLine,
  ID_UndoEdit,
  // One per glyph: the move's quality, then the position's assessment.
  ID_FirstSymbol = 520,
  ID_LastSymbol = 539,
  ID_LastAnnotation = ID_LastSymbol,
};

// The comment, the glyphs, the marks and the variations of the position on the board, with
// their keys. With a controller, what does not apply to its position is greyed (the menu
// bar's items stay enabled, so that their keys always reach the controller, which refuses
// what does not apply).
wxMenu* AnnotationMenu(const play::GameSession* greyFor = nullptr);

// The glyph an item of the menu gives; none for the other items.
boost::optional<int> SymbolOfItem(int id);

// An edit of the menu other than the comment and the copy, as the controller makes it.
bool ApplyAnnotation(int id, play::GameSession& controller);

}  // namespace tarnel::gui
