/*
 * Plays moves in a real MainFrame and checks the opening's name in its status line and in the tags
 * of the game's PGN. Play makes the moves in the session and then notifies the board; Status waits
 * for the shared opening names before it reads the line.
 */
#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>
#include <utility>
#include <vector>

#include "../board/WorkDirectory.hpp"
#include "gui/MainFrame.hpp"
#include "gui/StatusLine.hpp"
#include "gui/board/BoardPanel.hpp"
#include "play/GameSession.hpp"
#include "tools/openings/OpeningNames.hpp"

namespace tarnel::gui {
namespace {

class OpeningNamesTest : public ::testing::Test {
 protected:
  OpeningNamesTest() : Frame(new MainFrame("Tarnel", wxPoint(50, 50), wxSize(860, 700))) {
    Frame->Show();
  }
  ~OpeningNamesTest() override { delete Frame; }

  void Play(const std::vector<std::pair<const char*, const char*>>& moves) {
    for (const auto& [from, to] : moves) {
      ASSERT_TRUE(Frame->GetSession().Move(model::Coord(from), model::Coord(to)));
    }
    // The moves went straight to the session, so the board is notified once, after the last of
    // them.
    Frame->GetBoard()->OnNotice("");
  }

  // The status once the opening names are read and the frame has been told.
  std::string Status() {
    SharedOpeningNames().WaitForBook();
    // No event loop runs during a test, so queued events are handled here by hand.
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessPendingEvents();
    return FindStatusLine(Frame)->GetText();
  }

  test::WorkDirectory Work;
  MainFrame* Frame;
};

TEST_F(OpeningNamesTest, TheStatusNamesTheOpeningOfEveryPositionAndASavedGameCarriesIt) {
  Play({{"e2", "e4"}, {"c7", "c5"}, {"g1", "f3"}});
  EXPECT_EQ(Status(), "Last move: 2. Nf3. B27 Sicilian Defense. Black to move.");
  Play({{"a7", "a6"}});  // no name of its own: the last one reached
  EXPECT_EQ(Status(),
            "Last move: 2... a6. B28 Sicilian Defense: O'Kelly Variation. White to move.");
  const std::string pgn = Frame->GetTransfer().GamePgn();
  EXPECT_NE(pgn.find("[ECO \"B28\"]"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("[Opening \"Sicilian Defense: O'Kelly Variation\"]"), std::string::npos)
      << pgn;
}

TEST_F(OpeningNamesTest, ATranspositionFindsTheNameOfThePosition) {
  // Reaches the position of 1. e4 e5 2. Nf3 Nc6 3. Bb5 in another order, so a lookup by the
  // sequence of moves would miss the name.
  Play({{"g1", "f3"}, {"b8", "c6"}, {"e2", "e4"}, {"e7", "e5"}, {"f1", "b5"}});
  EXPECT_EQ(Status(), "Last move: 3. Bb5. C60 Ruy Lopez. Black to move.");
}

}  // namespace
}  // namespace tarnel::gui
