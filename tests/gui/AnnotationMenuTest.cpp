#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
}  // namespace tarnel::gui
