#pragma once

#include <wx/hashmap.h>
#include <wx/scrolwin.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Game.hpp"
#include "model/notation/MoveListEntries.hpp"
#include "model/notation/PieceNames.hpp"

namespace tarnel::gui {

// The moves of the game beside the board, a view of its history: numbered SAN, the main
// line in bold, the current move marked, each variation in parentheses on rows of its own
// after the move it leaves, indented by its depth, comments in grey italics and wrapped to
// the list's width. A click on a move hands its node to the chooser, which moves
// the game's cursor; the list keeps no moves of its own. When the history changed, the text
// is laid out again from the first entry that changed (all of it when the width changed) up
// to where the old layout can be taken again; a
// step repaints the two moves whose marking changed, and scrolls to keep the current move in
// view.
class MoveList : public wxScrolledCanvas {
 public:
  using Chooser = std::function<void(const model::GameState& node)>;

  // follow is called before a click is looked at, for the list to follow the game first:
  // a move taken back since the last change shown is never handed to the chooser.
  MoveList(wxWindow* parent, Chooser choose, std::function<void()> follow);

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
  // Where the row holding the move of node starts, in the window's coordinates: the deeper
  // the variation, the farther right. -1 when the move is not there.
  int RowStartOf(const model::GameState& node) const;
  // Where the evaluation beside the move of node is drawn; empty when none is.
  wxRect ScorePlaceOf(const model::GameState& node) const;
  // Whether each analysed move's evaluation is drawn beside it, small and grey.
  void ShowScores(bool shown);
  bool ScoresAreShown() const { return ScoresShown; }
  // How the moves name their pieces: SAN's letters at the start.
  void ShowPieceNames(model::notation::PIECE_NAMES names);
  // The rows of text the list takes, and how many entries its last layout measured.
  int Rows() const;
  std::size_t LastMeasured() const { return Measured; }

 private:
  // A piece of text as drawn: a move, a bracket, or the part of a comment on one row.
  struct Piece {
    std::size_t Entry;
    wxString Text;
    wxRect Place;          // in unscrolled coordinates
    bool IsScore = false;  // the evaluation beside a move
  };

  // The layout of the entries from First on as it was before a change.
  struct OldLayout {
    std::size_t First = 0;
    std::vector<Piece> Pieces;
    std::vector<std::size_t> FirstPiece;
    std::vector<wxPoint> PenBefore;
    wxPoint Pen;
  };

  void Show(std::vector<model::notation::MoveListEntry> entries);
  void LayOut();
  void LayOutFrom(std::size_t first, std::size_t changedEnd, std::ptrdiff_t shift);
  // Whether the pen stands where the old entry started: then it and the old entries after it
  // are taken, moved to the pen's row.
  bool Resumes(OldLayout& old, std::size_t oldEntry);
  // Where the rows of entry start: the farther in, the deeper its variation lies.
  int IndentOf(const model::notation::MoveListEntry& entry) const;
  void PlaceEntry(std::size_t n, wxDC& dc);
  void PlaceComment(std::size_t entry, wxDC& dc, int width);
  void ShowMarked(const model::GameState* previous);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  // The move drawn at a point of the window, once the list follows the game; none elsewhere.
  const model::GameState* NodeAt(wxPoint at);
  void LoadFonts();
  const wxFont& FontOf(const model::notation::MoveListEntry& entry) const;
  // The width of text in the font of entry, which the dc has.
  int WidthOf(wxDC& dc, const wxString& text, const model::notation::MoveListEntry& entry);
  int WidthIn(wxDC& dc, const wxString& text, std::size_t font);
  // Moves the pen on past a text that width wide, gap after the last one or at the start of
  // the next row when it does not fit there with the followedBy pixels that must follow it
  // on its row; where the text goes.
  wxRect PlaceText(int width, int gap, int followedBy = 0);
  wxRect OnScreen(const wxRect& logical) const;

  Chooser Choose;
  std::function<void()> FollowGame;
  MenuAsker AskMenu;
  std::vector<model::notation::MoveListEntry> Entries;
  std::vector<Piece> Pieces;
  std::vector<std::size_t> FirstPiece;  // of each entry laid out
  std::vector<wxPoint> PenBefore;       // where each entry laid out started
  wxPoint Pen;                          // where the next entry starts
  int RowStart = 0;                     // where the rows of the entry placed start
  std::size_t Measured = 0;
  std::unordered_map<const model::GameState*, std::size_t> EntryOf;
  const model::GameState* Current = nullptr;
  int Generation = -1;
  int LaidOutWidth = -1;
  int LineHeight = 0;
  wxFont MainFont;
  wxFont VariationFont;
  wxFont CommentFont;
  wxFont ScoreFont;
  bool ScoresShown = true;
  model::notation::PieceNameSet PieceNames =
      model::notation::NamesOf(model::notation::PIECE_NAMES::LETTERS);
  // The width of each text laid out, in the comments', the main line's, the variations' and
  // the scores' font.
  static constexpr std::size_t kScoreWidths = 3;
  std::array<std::unordered_map<wxString, int, wxStringHash, wxStringEqual>, 4> Widths;
};

}  // namespace tarnel::gui
