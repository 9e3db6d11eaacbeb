#pragma once

#include <wx/scrolwin.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Game.hpp"
#include "model/notation/MoveList.hpp"

namespace tarnel::gui {

// The moves of the game beside the board, a view of its history: numbered SAN, the current
// move marked, variations in parentheses after the move they leave, comments in grey. A
// click on a move hands its node to the chooser, which moves the game's cursor; the list
// keeps no moves of its own. The text is laid out again only when the history or the width
// changed; a step repaints the two moves whose marking changed, and scrolls to keep the
// current move in view.
class MoveList : public wxScrolledCanvas {
 public:
  using Chooser = std::function<void(const model::GameState& node)>;

  MoveList(wxWindow* parent, Chooser choose);

  // A right click on the list: the node of the move under it, or none, and where it was.
  using MenuAsker = std::function<void(const model::GameState* node, wxPoint at)>;
  void OnContextMenu(MenuAsker ask) { AskMenu = std::move(ask); }

  // Shows the history of game, laid out again when generation differs from the last one.
  void Follow(const model::Game& game, int generation);

  // What the list shows, as one line ("1. e4 e5 2. Nf3 (2. f4) 2... Nc6"), and the node of
  // the marked move (none at the first position).
  std::string Text() const;
  const model::GameState* Marked() const { return Current; }
  // Where the move of node is drawn, in the window's coordinates; empty when it is not there.
  wxRect PlaceOf(const model::GameState& node) const;

 private:
  void LayOut();
  void ShowMarked(const model::GameState* previous);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  // The node of the move drawn at a point of the window; none between moves.
  const model::GameState* NodeAt(wxPoint at) const;
  void LoadFonts();
  const wxFont& FontOf(const model::notation::MoveListEntry& entry) const;
  wxRect OnScreen(const wxRect& logical) const;

  Chooser Choose;
  MenuAsker AskMenu;
  std::vector<model::notation::MoveListEntry> Entries;
  std::vector<wxRect> Places;  // of each entry, in unscrolled coordinates
  std::unordered_map<const model::GameState*, std::size_t> EntryOf;
  const model::GameState* Current = nullptr;
  int Generation = -1;
  int LaidOutWidth = -1;
  int LineHeight = 0;
  wxFont MainFont;
  wxFont VariationFont;
  wxFont CommentFont;
};

}  // namespace tarnel::gui
