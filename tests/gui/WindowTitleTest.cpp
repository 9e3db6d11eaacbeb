/*
 * Checks the text WindowTitle builds from a ShownGame, comparing a table of games with the exact
 * titles expected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gui/WindowTitle.hpp"

namespace tarnel::gui {
namespace {

TEST(WindowTitleTest, NamesThePlayersTheFileAndChangesNotSaved) {
  struct Case {
    ShownGame game;
    std::string title;
  };
  // Two "?" names count as no names, giving "New game", while one "?" beside a known name stays:
  // "Ann – ?". Of a path only the file name is shown.
  const std::vector<Case> cases{
      {{"", "", "", false}, "New game — Tarnel"},
      {{"?", "?", "", true}, "*New game — Tarnel"},
      {{"Carlsen", "Nepomniachtchi", "/games/wch21.pgn", false},
       "Carlsen – Nepomniachtchi — wch21.pgn — Tarnel"},
      {{"Carlsen", "Nepomniachtchi", "/games/wch21.pgn", true},
       "*Carlsen – Nepomniachtchi — wch21.pgn — Tarnel"},
      {{"", "", "/games/study.pgn", false}, "study.pgn — Tarnel"},
      {{"Ann", "?", "", false}, "Ann – ? — Tarnel"},
      // A name that is not UTF-8 is shown with the replacement character, never as bytes.
      {{"\xff", "Bob", "", false}, "\xEF\xBF\xBD – Bob — Tarnel"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowTitle(c.game), c.title);
  }
}

}  // namespace
}  // namespace tarnel::gui
