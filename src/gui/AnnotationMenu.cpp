/*
 * Builds the menu for annotating a move and turns the id of a chosen item back into an edit of the
 * game session. Both directions rest on one list, the move symbols followed by the position
 * symbols: a glyph's id is ID_FirstSymbol plus its index there. Building the menu and looking up
 * an id each make that list anew, so its order must not change in between.
 */
#include "gui/AnnotationMenu.hpp"

#include <string>
#include <vector>

#include "model/notation/Nag.hpp"

namespace tarnel::gui {

namespace {

using model::notation::NagSymbol;

// The words of each glyph's item, with the letter that chooses it in its submenu.
struct SymbolLabel {
  int Nag;
  const char* Label;
};

// wxTRANSLATE only marks a text for the catalogue; SymbolMenu translates it when the menu is
// built. The letters after the ampersands differ within each submenu, hence "B&lunder" beside
// "&Brilliant move".
const SymbolLabel kSymbolLabels[] = {
    {1, wxTRANSLATE("&Good move")},
    {2, wxTRANSLATE("&Mistake")},
    {3, wxTRANSLATE("&Brilliant move")},
    {4, wxTRANSLATE("B&lunder")},
    {5, wxTRANSLATE("&Interesting move")},
    {6, wxTRANSLATE("&Dubious move")},
    {10, wxTRANSLATE("&Equal position")},
    {14, wxTRANSLATE("&White is slightly better")},
    {15, wxTRANSLATE("&Black is slightly better")},
    {16, wxTRANSLATE("W&hite is better")},
    {17, wxTRANSLATE("B&lack is better")},
    {18, wxTRANSLATE("White &is winning")},
    {19, wxTRANSLATE("Blac&k is winning")},
    {13, wxTRANSLATE("&Unclear position")},
};

const char* LabelOf(int nag) {
  for (const SymbolLabel& label : kSymbolLabels) {
    if (label.Nag == nag) {
      return label.Label;
    }
  }
  return "";
}

std::vector<NagSymbol> AllSymbols() {
  std::vector<NagSymbol> symbols = model::notation::MoveSymbols();
  const auto& positions = model::notation::PositionSymbols();
  symbols.insert(symbols.end(), positions.begin(), positions.end());
  return symbols;
}

// The symbols from the first's item on, each with the modifier and its place among them as
// its key: Ctrl+1 for the first move symbol, Alt+1 for the first position symbol.
wxMenu* SymbolMenu(std::size_t first, std::size_t count, const std::vector<NagSymbol>& symbols,
                   const std::string& modifier) {
  auto* menu = new wxMenu;
  for (std::size_t n = first; n < first + count; ++n) {
    // The key counts from the submenu's own start, the id from the start of the whole list: with
    // first 6, n 7 gives Alt+2 and the id 527.
    const std::string key = modifier + "+" + std::to_string(n - first + 1);
    menu->Append(ID_FirstSymbol + static_cast<int>(n),
                 wxString::FromUTF8(std::string(symbols[n].Text) + "  ") +
                     wxGetTranslation(LabelOf(symbols[n].Nag)) + "\t" + key);
  }
  return menu;
}

}  // namespace

wxMenu* AnnotationMenu(const play::GameSession* greyFor) {
  const std::vector<NagSymbol> symbols = AllSymbols();
  // Also the index of the first position symbol: with six move symbols, indexes 0 to 5 fill the
  // first submenu and 6 opens the second.
  const std::size_t moves = model::notation::MoveSymbols().size();
  auto* menu = new wxMenu;
  menu->Append(ID_Comment, _("&Comment...\tCtrl+E"), _("Write or change the comment on this move"));
  menu->AppendSubMenu(SymbolMenu(0, moves, symbols, "Ctrl"), _("&Move symbol"));
  menu->AppendSubMenu(SymbolMenu(moves, symbols.size() - moves, symbols, "Alt"),
                      _("&Position symbol"));
  menu->Append(ID_ClearMarks, _("Cle&ar marks"),
               _("Take the squares and arrows off this position"));
  menu->AppendSeparator();
  menu->Append(ID_PromoteVariation, _("P&romote variation"), _("This line becomes the main line"));
  menu->Append(ID_DeleteVariation, _("&Delete variation"));
  menu->Append(ID_DeleteFromHere, _("Delete the moves &from here"));
  menu->Append(ID_CopyLine, _("Copy this &line as PGN"));
  menu->AppendSeparator();
  menu->Append(ID_UndoEdit, _("&Undo edit\tAlt+Back"), _("Undo the last edit of the game"));
  if (greyFor != nullptr) {
    const model::GameState& node = greyFor->G().Current();
    const bool inVariation = model::VariationStart(node) != nullptr;
    menu->Enable(ID_PromoteVariation, inVariation);
    menu->Enable(ID_DeleteVariation, inVariation);
    menu->Enable(ID_DeleteFromHere, node.Move.has_value());
    menu->Enable(ID_ClearMarks, !node.Marks.Empty());
    menu->Enable(ID_UndoEdit, greyFor->CanUndoEdit());
    // Enable finds items in the submenus too. A glyph is attached to a move, so a position that no
    // move led to has them all greyed.
    for (std::size_t n = 0; n < symbols.size(); ++n) {
      menu->Enable(ID_FirstSymbol + static_cast<int>(n), node.Move.has_value());
    }
  }
  return menu;
}

boost::optional<int> SymbolOfItem(int id) {
  const std::vector<NagSymbol> symbols = AllSymbols();
  // Ids below the glyphs come out negative: ID_Comment, 500, gives -20 and so none, while 522
  // gives index 2, the third symbol.
  const int n = id - ID_FirstSymbol;
  if (n < 0 || n >= static_cast<int>(symbols.size())) {
    return boost::none;
  }
  return symbols[n].Nag;
}

bool ApplyAnnotation(int id, play::GameSession& controller) {
  // Tests whether the id is a glyph's, not the glyph's number. ID_Comment and ID_CopyLine reach
  // the default below and leave the session untouched.
  if (const auto nag = SymbolOfItem(id)) {
    return controller.ToggleNag(*nag);
  }
  switch (id) {
    case ID_ClearMarks:
      return controller.ClearMarks();
    case ID_PromoteVariation:
      return controller.PromoteVariation();
    case ID_DeleteVariation:
      return controller.DeleteVariation();
    case ID_DeleteFromHere:
      return controller.DeleteFromHere();
    case ID_UndoEdit:
      return controller.UndoEdit();
    default:
      return false;
  }
}

}  // namespace tarnel::gui
