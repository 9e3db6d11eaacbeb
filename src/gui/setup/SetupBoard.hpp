#pragma once

#include <wx/panel.h>

#include <boost/optional.hpp>
#include <functional>
#include <string>

#include "gui/board/controller/Skin.hpp"
#include "model/Coord.hpp"
#include "model/setup/PositionSetup.hpp"

namespace tarnel::gui {

// The editor's board with its palette below: the six white pieces, the six black ones and
// the eraser, and the files' letters and ranks' numbers in the squares' corners. A piece is
// dragged from the palette onto a square, from a square to another, or off the board to take
// it away; a right click takes a piece away. A left click on a square puts the palette's
// chosen piece there, in place of the one there; with the eraser chosen, a click or a drag
// takes away every piece it passes.
class SetupBoard : public wxPanel {
 public:
  // The squares' and the palette's cells are this many pixels wide, the board this far from
  // the panel's top left corner, so that a test can find every square.
  static constexpr int kCell = 48;
  static constexpr int kMargin = 8;
  static constexpr char kEraser = 'x';

  SetupBoard(wxWindow* parent, model::PositionSetup& setup, const std::string& piecesSheet);

  void Flip();
  // Called after every change of the position made here.
  void OnChange(std::function<void()> follower) { Changed = std::move(follower); }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);

  boost::optional<model::Coord> SquareAt(wxPoint point) const;
  // The palette letter under the point: a piece letter or kEraser.
  boost::optional<char> PaletteAt(wxPoint point) const;
  wxPoint CellOrigin(model::Coord square) const;
  wxPoint PaletteOrigin(int index) const;
  void DrawPiece(wxDC& dc, char letter, wxPoint topLeft);
  void DrawCoordinates(wxDC& dc);
  void Erase(wxPoint point);
  void Change();

  model::PositionSetup& Setup;
  Skin Pieces;
  bool Flipped = false;
  boost::optional<char> Chosen;               // the palette's piece a click puts, or kEraser
  bool Erasing = false;                       // the left button is down with the eraser
  boost::optional<char> Dragged;              // the piece on its way
  boost::optional<model::Coord> DraggedFrom;  // none for a piece from the palette
  wxPoint Mouse;
  std::function<void()> Changed;
};

}  // namespace tarnel::gui
