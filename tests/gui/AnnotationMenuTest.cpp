#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/AnnotationMenu.hpp"
#include "model/notation/GameText.hpp"

namespace tarnel::gui {
namespace {

// The glyphs' items, move symbols and position symbols alike, whether they may be chosen.
std::vector<bool> SymbolsEnabled(const play::GameSession& session) {
  const std::unique_ptr<wxMenu> menu(AnnotationMenu(&session));
  std::vector<bool> enabled;
  for (int id = ID_FirstSymbol; menu->FindItem(id) != nullptr; ++id) {
    enabled.push_back(menu->FindItem(id)->IsEnabled());
  }
  return enabled;
}

// A glyph belongs to a move: none is offered on the first position, where no move led.
TEST(AnnotationMenuTest, GlyphsAreOfferedForAMoveOnly) {
  play::GameSession session;
  const std::vector<bool> atStart = SymbolsEnabled(session);
  ASSERT_EQ(atStart.size(), 14u);
  EXPECT_EQ(atStart, std::vector<bool>(14, false));
  EXPECT_FALSE(session.ToggleNag(1));

  session.LoadGame(std::move(model::notation::ReadPastedText("1. e4 e5 *").Game));
  EXPECT_EQ(SymbolsEnabled(session), std::vector<bool>(14, true));
}

// Each glyph's item shows its text, its words and its key, and gives that glyph back.
TEST(AnnotationMenuTest, EachSymbolItemShowsItsGlyphItsMeaningAndItsKey) {
  const std::unique_ptr<wxMenu> menu(AnnotationMenu());
  const struct {
    int nag;
    const char* label;
  } cases[] = {
      {1, "!  &Good move\tCtrl+1"},
      {6, "?!  &Dubious move\tCtrl+6"},
      {10, "=  &Equal position\tAlt+1"},
      {16, "\u00b1  W&hite is better\tAlt+4"},
      {13, "\u221e  &Unclear position\tAlt+8"},
  };
  for (const auto& c : cases) {
    int found = 0;
    for (int id = ID_FirstSymbol; id <= ID_LastSymbol; ++id) {
      if (SymbolOfItem(id) == c.nag) {
        found = id;
      }
    }
    ASSERT_NE(found, 0) << c.nag;
    wxMenuItem* item = menu->FindItem(found);
    ASSERT_NE(item, nullptr) << c.nag;
    EXPECT_EQ(item->GetItemLabel().utf8_string(), c.label);
  }
}

}  // namespace
}  // namespace tarnel::gui
