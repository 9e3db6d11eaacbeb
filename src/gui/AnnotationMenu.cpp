#include "gui/AnnotationMenu.hpp"

#include <string>
#include <vector>

#include "model/notation/Nag.hpp"

namespace tarnel::gui {

namespace {

using model::notation::NagSymbol;

struct SymbolItem {
  const char* Meaning;
  const char* Key;
};

// In the order of MoveSymbols and then PositionSymbols.
const SymbolItem kSymbolItems[] = {
    {"Good move", "Ctrl+1"},
    {"Mistake", "Ctrl+2"},
    {"Brilliant move", "Ctrl+3"},
    {"Blunder", "Ctrl+4"},
    {"Interesting move", "Ctrl+5"},
    {"Dubious move", "Ctrl+6"},
    {"Equal position", "Alt+1"},
    {"White is slightly better", "Alt+2"},
    {"Black is slightly better", "Alt+3"},
    {"White is better", "Alt+4"},
    {"Black is better", "Alt+5"},
    {"White is winning", "Alt+6"},
    {"Black is winning", "Alt+7"},
    {"Unclear position", "Alt+8"},
};

std::vector<NagSymbol> AllSymbols() {
  std::vector<NagSymbol> symbols = model::notation::MoveSymbols();
  const auto& positions = model::notation::PositionSymbols();
  symbols.insert(symbols.end(), positions.begin(), positions.end());
  return symbols;
}

wxMenu* SymbolMenu(std::size_t first, std::size_t count, const std::vector<NagSymbol>& symbols) {
  auto* menu = new wxMenu;
  for (std::size_t n = first; n < first + count; ++n) {
    const SymbolItem& item = kSymbolItems[n];
    menu->Append(
        ID_FirstSymbol + static_cast<int>(n),
        wxString::FromUTF8(std::string(symbols[n].Text) + "  " + item.Meaning + "\t" + item.Key));
  }
  return menu;
}

}  // namespace

wxMenu* AnnotationMenu(const play::GameSession* greyFor) {
  const std::vector<NagSymbol> symbols = AllSymbols();
  const std::size_t moves = model::notation::MoveSymbols().size();
  auto* menu = new wxMenu;
  menu->Append(ID_Comment, "&Comment...\tCtrl+E", "Write or change the comment on this move");
  menu->AppendSubMenu(SymbolMenu(0, moves, symbols), "&Move symbol");
  menu->AppendSubMenu(SymbolMenu(moves, symbols.size() - moves, symbols), "&Position symbol");
  menu->Append(ID_ClearMarks, "Clear &marks", "Take the squares and arrows off this position");
  menu->AppendSeparator();
  menu->Append(ID_PromoteVariation, "P&romote variation", "This line becomes the main line");
  menu->Append(ID_DeleteVariation, "&Delete variation");
  menu->Append(ID_DeleteFromHere, "Delete the moves &from here");
  menu->Append(ID_CopyLine, "Copy this &line as PGN");
  menu->AppendSeparator();
  menu->Append(ID_UndoEdit, "&Undo edit\tAlt+Back", "Undo the last edit of the game");
  if (greyFor != nullptr) {
    const model::GameState& node = greyFor->G().Current();
    const bool inVariation = model::VariationStart(node) != nullptr;
    menu->Enable(ID_PromoteVariation, inVariation);
    menu->Enable(ID_DeleteVariation, inVariation);
    menu->Enable(ID_DeleteFromHere, node.Move.has_value());
    menu->Enable(ID_ClearMarks, !node.Marks.Empty());
    menu->Enable(ID_UndoEdit, greyFor->CanUndoEdit());
    for (std::size_t n = 0; n < symbols.size(); ++n) {
      menu->Enable(ID_FirstSymbol + static_cast<int>(n), node.Move.has_value());
    }
  }
  return menu;
}

boost::optional<int> SymbolOfItem(int id) {
  const std::vector<NagSymbol> symbols = AllSymbols();
  const int n = id - ID_FirstSymbol;
  if (n < 0 || n >= static_cast<int>(symbols.size())) {
    return boost::none;
  }
  return symbols[n].Nag;
}

bool ApplyAnnotation(int id, play::GameSession& controller) {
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
