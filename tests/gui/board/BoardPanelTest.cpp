/*
 * Feeds a BoardPanel synthetic mouse, key and character events and reads the outcome from the
 * GameSession it shows: the FEN, the marks, a pending promotion or a premove. The fixture paints
 * the panel once and then asks its toolbox which square lies under each pixel of two lines, so the
 * gesture helpers can aim at squares by name. That paint has to come before the lookup, and the
 * lookup before any gesture. Later tests write the panel's choices to the configuration file, load
 * them into a second panel, and check how move times are parsed.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <boost/property_tree/json_parser.hpp>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "PanelEvents.hpp"
#include "WorkDirectory.hpp"
#include "gui/board/BoardPanel.hpp"
#include "model/notation/San.hpp"
#include "tools/TarnelInstance.hpp"

namespace tarnel::model {
// GoogleTest finds a printing operator by argument-dependent lookup, so this one has to stand in
// Coord's own namespace. It then also serves for the Coords inside the vectors and pairs compared
// below.
std::ostream& operator<<(std::ostream& out, const Coord& square) { return out << square.GetXY(); }
}  // namespace tarnel::model

namespace tarnel::gui {
namespace {

using model::Coord;

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A board panel in a frame that is never shown: the board is laid out once, by a paint
// into a memory bitmap, and the tests feed the panel the mouse and key events the toolkit
// would deliver.
class BoardPanelTest : public ::testing::Test {
 protected:
  BoardPanelTest()
      : Frame(new wxFrame(nullptr, wxID_ANY, "board")), Panel(new BoardPanel(Frame, Session)) {
    // The bitmap only has to live as long as this paint. FindSquareCentres needs the layout the
    // paint leaves in the toolbox, not the pixels.
    wxBitmap canvas(kCanvas, kCanvas);
    wxMemoryDC dc(canvas);
    Panel->render(dc);
    FindSquareCentres();
  }

  // Deleting the frame destroys its child panel too. The destructor's body runs before the members
  // are destroyed, so Session still exists while the panel goes.
  ~BoardPanelTest() override { delete Frame; }

  // The held flags describe the buttons during the event, so a release passes neither: by then the
  // button is up.
  void Mouse(wxEventType type, wxPoint at, bool leftHeld = false, bool rightHeld = false) {
    test::SendMouse(Panel, type, at, leftHeld, rightHeld);
  }

  // Sends only the key-down event. Typed characters arrive as a separate event, which Type sends.
  void Key(int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetEventObject(Panel);
    Panel->GetEventHandler()->ProcessEvent(event);
  }

  // A single motion jumps straight to the target. With from equal to to, this is a press and
  // release on one square that still has a motion in between.
  void LeftDrag(wxPoint from, wxPoint to) {
    Mouse(wxEVT_LEFT_DOWN, from, true);
    Mouse(wxEVT_MOTION, to, true);
    Mouse(wxEVT_LEFT_UP, to);
  }

  void RightDrag(wxPoint from, wxPoint to) {
    Mouse(wxEVT_RIGHT_DOWN, from, false, true);
    Mouse(wxEVT_MOTION, to, false, true);
    Mouse(wxEVT_RIGHT_UP, to);
  }

  // Differs from RightDrag by having no motion between press and release, and that is what makes
  // it a highlight and not an arrow.
  void RightClick(wxPoint at) {
    Mouse(wxEVT_RIGHT_DOWN, at, false, true);
    Mouse(wxEVT_RIGHT_UP, at);
  }

  // The user's moves by dragging, each given as "e2e4".
  void Play(std::initializer_list<const char*> moves) {
    // "e2e4" splits into "e2" and "e4". Nothing here checks that the move was accepted, so the
    // same helper also makes premoves and drags that are meant to be refused.
    for (const std::string move : moves) {
      LeftDrag(At(move.substr(0, 2)), At(move.substr(2, 2)));
    }
  }

  // at() throws on a name that is not in the map, so a mistyped square fails the test instead of
  // clicking on some default point.
  wxPoint At(const std::string& square) const { return Centres.at(square); }

  std::string Fen() { return Session.G().GetFen(); }

  // The marks of the position on the board: squares, and arrows as (start, end).
  std::vector<Coord> Squares() const {
    std::vector<Coord> squares;
    for (const model::SquareMark& mark : Session.Marks().Squares) {
      squares.push_back(mark.Square);
    }
    return squares;
  }
  std::vector<std::pair<Coord, Coord>> Arrows() const {
    std::vector<std::pair<Coord, Coord>> arrows;
    for (const model::ArrowMark& mark : Session.Marks().Arrows) {
      arrows.emplace_back(mark.From, mark.To);
    }
    return arrows;
  }

  // Runs the event loop while the engine thinks, for at most ten seconds.
  void AwaitEngine() {
    // Returns quietly when the time is up, so the caller has to check IsThinking itself. The
    // steady clock keeps the limit independent of changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    while (Session.IsThinking() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      // The engine's answer is taken in by handlers that run from the event loop, so sleeping
      // alone would wait in vain. The short sleep keeps the loop from using a whole core.
      wxTheApp->Yield(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  static constexpr int kCanvas = 400;
  static const wxPoint kOffBoard;

  // Declared first, so built first and destroyed last: the working directory and HOME are already
  // switched when the session and the panel are built.
  test::WorkDirectory Work;
  play::GameSession Session;  // the game the panel shows, which outlives it
  wxFrame* Frame;
  BoardPanel* Panel;

 private:
  // The centre of each square's area as the toolbox maps points to squares, from the
  // extent of each file along the middle row of the canvas and of each rank along its
  // middle column.
  void FindSquareCentres() {
    // Keyed by the model's j and i. The scan needs files to run across the canvas and ranks down
    // it; on a board turned sideways the middle row would cross a single file, and the size checks
    // below would fail.
    std::map<int, std::pair<int, int>> files, ranks;  // first and last pixel
    for (int n = 0; n < kCanvas; ++n) {
      if (const auto square = Panel->ToolBox().GetSquareAt(n, kCanvas / 2)) {
        Extend(files, square->j, n);
      }
      if (const auto square = Panel->ToolBox().GetSquareAt(kCanvas / 2, n)) {
        Extend(ranks, square->i, n);
      }
    }
    // A failed assertion leaves only this function, not the constructor's caller. Centres then
    // stays empty and the first At throws.
    ASSERT_EQ(files.size(), 8u);
    ASSERT_EQ(ranks.size(), 8u);
    for (const auto& [j, xs] : files) {
      for (const auto& [i, ys] : ranks) {
        // Coord takes the row first, and row 0 is rank 8. A file seen from pixel 16 to pixel 62
        // gets its centre at (16 + 62) / 2 = 39.
        Centres[Coord(i, j).GetXY()] =
            wxPoint((xs.first + xs.second) / 2, (ys.first + ys.second) / 2);
      }
    }
  }

  // emplace leaves an existing entry alone and reports that nothing was added. Pixels are passed
  // in ascending order, so the latest one seen is also the last of the extent.
  static void Extend(std::map<int, std::pair<int, int>>& extents, int index, int pixel) {
    auto [extent, added] = extents.emplace(index, std::make_pair(pixel, pixel));
    if (!added) {
      extent->second.second = pixel;
    }
  }

  std::map<std::string, wxPoint> Centres;
};

// Close to the canvas's top left corner, in the margin around the board.
const wxPoint BoardPanelTest::kOffBoard(2, 2);

TEST_F(BoardPanelTest, PressDragAndReleaseMovesThePiece) {
  Play({"e2e4"});
  // The FEN shows more than the pawn's new place: the turn has passed to Black and e3 is the en
  // passant square.
  EXPECT_EQ(Fen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
}

TEST_F(BoardPanelTest, ReleaseOnThePressedSquareMovesNothingAndKeepsTheMarks) {
  // Both kinds of mark are set first, because the FEN alone would not show that a left press had
  // wiped them.
  RightClick(At("d4"));
  RightDrag(At("a1"), At("h8"));
  ASSERT_EQ(Squares().size(), 1u);
  ASSERT_EQ(Arrows().size(), 1u);
  LeftDrag(At("e2"), At("e2"));
  EXPECT_EQ(Fen(), kStart);
  EXPECT_EQ(Squares().size(), 1u);
  EXPECT_EQ(Arrows().size(), 1u);
}

TEST_F(BoardPanelTest, DragFromAnEmptySquareOrOffTheBoardMovesNothing) {
  // Three ways to fail: nothing to pick up, a press outside the board, and a piece dropped outside
  // it. The last one does pick up the e2 pawn, so the real move below also shows that it was put
  // back.
  LeftDrag(At("e4"), At("e5"));
  LeftDrag(kOffBoard, At("e4"));
  LeftDrag(At("e2"), kOffBoard);
  EXPECT_EQ(Fen(), kStart);
  Play({"e2e4"});  // the aborted gestures left nothing behind
  EXPECT_EQ(Session.G().GetPiece(Coord("e4")).value(), 'P');
}

TEST_F(BoardPanelTest, ASecondRightClickOnAHighlightedSquareRemovesItsHighlight) {
  RightClick(At("c3"));
  RightClick(At("d4"));
  // The second click on c3 undoes the first and leaves d4 alone; the click off the board adds
  // nothing.
  RightClick(At("c3"));
  RightClick(kOffBoard);
  EXPECT_EQ(Squares(), (std::vector<Coord>{Coord("d4")}));
  EXPECT_TRUE(Arrows().empty());
}

TEST_F(BoardPanelTest, RightDragDrawsAnArrowOnlyBetweenTwoSquares) {
  RightDrag(At("g1"), At("f3"));
  // A drag that ends where it began is neither an arrow nor a click, so the check on Squares below
  // finds no highlight on b1.
  RightDrag(At("b1"), At("b1"));
  RightDrag(At("b1"), kOffBoard);
  RightDrag(kOffBoard, At("b1"));
  // Asserted, since the next lines index the first arrow.
  ASSERT_EQ(Arrows().size(), 1u);
  EXPECT_EQ(Arrows()[0].first, Coord("g1"));
  EXPECT_EQ(Arrows()[0].second, Coord("f3"));
  EXPECT_TRUE(Squares().empty());
  // Any event between the drag and the release, a wheel turn included, makes it a click.
  Mouse(wxEVT_RIGHT_DOWN, At("a2"), false, true);
  Mouse(wxEVT_MOTION, At("a3"), false, true);
  Mouse(wxEVT_MOUSEWHEEL, At("a3"), false, true);
  Mouse(wxEVT_RIGHT_UP, At("a3"));
  EXPECT_EQ(Squares(), std::vector<Coord>{Coord("a3")});
  EXPECT_EQ(Arrows().size(), 1u);
}

TEST_F(BoardPanelTest, ArrowKeysStepThroughTheHistoryAndStopAtBothEnds) {
  Key(WXK_LEFT);
  EXPECT_EQ(Fen(), kStart);
  Play({"e2e4", "e7e5"});
  const std::string afterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
  const std::string afterE5 = Fen();
  // The mark belongs to the position after 1... e5. It disappears on the step back and is there
  // again at the end.
  RightClick(At("e5"));
  Key(WXK_LEFT);
  EXPECT_EQ(Fen(), afterE4);
  EXPECT_TRUE(Squares().empty());
  Key(WXK_LEFT);
  // The step before this one already reached the start, so this one finds nothing to take back.
  // The doubled right key below tests the other end in the same way.
  Key(WXK_LEFT);
  EXPECT_EQ(Fen(), kStart);
  Key(WXK_RIGHT);
  EXPECT_EQ(Fen(), afterE4);
  Key(WXK_RIGHT);
  Key(WXK_RIGHT);
  EXPECT_EQ(Fen(), afterE5);
  Key(WXK_UP);
  EXPECT_EQ(Fen(), afterE5);
  EXPECT_EQ(Squares().size(), 1u);  // the marks are the position's, shown again
}

// 1. h4 g5 2. hxg5 h6 3. gxh6 a6 4. h7 a5, then 5. hxg8: the pawn's move waits for its
// piece and is played with it, as one move; until then anything else takes the pawn back.
TEST_F(BoardPanelTest, APromotionIsOneMovePlayedOnceItsPieceIsChosen) {
  Play({"h2h4", "g7g5", "h4g5", "h7h6", "g5h6", "a7a6", "h6h7", "a6a5"});
  const std::string before = Fen();
  const int generation = Session.GetHistoryGeneration();
  // The picker covers g8 down to g5, so g4 is the first square below it and f7 lies beside it. The
  // map runs in alphabetical order, not in the order written; that is harmless because each round
  // has to leave the game as it found it.
  const std::map<std::string, std::function<void()>> cancels = {
      {"Escape", [this] { Key(WXK_ESCAPE); }},
      {"a step back", [this] { Key(WXK_LEFT); }},
      {"a press below the picker", [this] { LeftDrag(At("g4"), At("g4")); }},
      {"a press beside it", [this] { LeftDrag(At("f7"), At("f7")); }},
      {"a press off the board", [this] { LeftDrag(kOffBoard, kOffBoard); }},
      {"a drag of another piece", [this] { LeftDrag(At("a5"), At("a4")); }},
  };
  for (const auto& [what, cancel] : cancels) {
    SCOPED_TRACE(what);
    // Each round offers the promotion anew, since the round before has cancelled it.
    Play({"h7g8"});
    ASSERT_TRUE(Session.GetPendingPromotion());
    EXPECT_EQ(Fen(), before) << "nothing is played before the piece is chosen";
    EXPECT_EQ(Session.StatusText(), "Last move: 4... a5. Choose the piece the pawn becomes.");
    cancel();
    EXPECT_FALSE(Session.GetPendingPromotion());
    EXPECT_EQ(Fen(), before);
    // An equal FEN could also come from a move played and taken back; an unchanged generation
    // rules that out.
    EXPECT_EQ(Session.GetHistoryGeneration(), generation) << "the history never held it";
  }

  Play({"h7g8"});
  // The squares offer queen, knight, rook and bishop from g8 downwards, so g7 is the knight.
  LeftDrag(At("g7"), At("g7"));  // the picker's second square: a knight
  EXPECT_EQ(Session.G().GetPiece(Coord("g8")).value(), 'N');
  EXPECT_EQ(model::notation::SanOf(Session.G().Current()), "hxg8=N");
  EXPECT_FALSE(Session.GetPendingPromotion());
  // Black's reply is accepted, which shows that the promotion passed the turn on.
  Play({"a5a4"});
  EXPECT_EQ(Session.G().GetPiece(Coord("a4")).value(), 'p');
}

TEST_F(BoardPanelTest, EngineAnswersFromTheEventLoopWhileMarksCanStillBeDrawn) {
  ::setenv("TARNEL_ENGINE_SCRIPT",
           "uci: id name Scripted\nuci: uciok\nisready: readyok\ngo: !sleep 300\n"
           "go: bestmove e7e5\n",
           1);
  // The script has to be in the environment before the engine starts, because a process inherits
  // its environment at launch. Its pause of 300 milliseconds leaves time to act while the engine
  // is thinking.
  Panel->ChooseEngine(TARNEL_SCRIPTED_ENGINE);
  ASSERT_TRUE(Session.HasLiveEngine());
  Play({"e2e4"});
  ASSERT_TRUE(Session.IsThinking());
  Play({"b1c3"});  // kept as a premove, which the first right click cancels
  EXPECT_TRUE(Session.GetPremove());
  RightClick(At("d4"));
  EXPECT_FALSE(Session.GetPremove());
  // The click that cancels the premove is used up by that and highlights nothing; the same click
  // repeated does.
  EXPECT_TRUE(Squares().empty());
  RightClick(At("d4"));
  EXPECT_EQ(Squares(), std::vector<Coord>{Coord("d4")});
  AwaitEngine();
  EXPECT_FALSE(Session.IsThinking());
  EXPECT_EQ(Session.G().GetPiece(Coord("e5")).value(), 'p');
  // The knight still stands on b1, so the cancelled premove was not played after the engine's
  // answer.
  EXPECT_EQ(Session.G().GetPiece(Coord("b1")).value(), 'N');
}

TEST_F(BoardPanelTest, ChoicesAreWrittenAndReadBack) {
  Panel->PlayAs(model::BLACK);
  Panel->ChooseMoveTime(std::chrono::milliseconds(500));
  Panel->ChooseEngine("");
  const auto config = TarnelInstance::GetConfigManager().GetConfigFile();
  boost::property_tree::ptree written;
  boost::property_tree::read_json(config.string(), written);
  EXPECT_EQ(written.get<std::string>("BoardPanel.UserColor"), "black");
  EXPECT_EQ(written.get<std::string>("BoardPanel.Orientation"), "black");
  EXPECT_EQ(written.get<std::string>("BoardPanel.EngineMoveTime"), "500");
  EXPECT_EQ(written.get<std::string>("BoardPanel.EnginePath"), "");

  auto* frame = new wxFrame(nullptr, wxID_ANY, "again");
  play::GameSession againSession;
  auto* again = new BoardPanel(frame, againSession);
  // get_child drops the "BoardPanel" prefix, so the keys are relative to the panel, as in the tree
  // of invalid values below.
  again->GetSettings().SetSettings(written.get_child("BoardPanel"));
  again->Configure();
  EXPECT_EQ(againSession.GetUserColor(), model::BLACK);
  // Choosing Black also turned the board, which is why Orientation was written without a choice of
  // its own.
  EXPECT_EQ(again->ToolBox().GetOrientation(), SOUTH);
  EXPECT_EQ(againSession.GetEngineMoveTime().count(), 500);
  EXPECT_EQ(again->GetEnginePath(), "");

  // Values that mean nothing keep their defaults.
  boost::property_tree::ptree invalid;
  invalid.put("UserColor", "green");
  invalid.put("Orientation", "up");
  play::GameSession thirdSession;
  auto* third = new BoardPanel(frame, thirdSession);
  third->GetSettings().SetSettings(invalid);
  third->Configure();
  EXPECT_EQ(thirdSession.GetUserColor(), model::WHITE);
  EXPECT_EQ(third->ToolBox().GetOrientation(), NORTH);
  // Takes both extra panels with it while the sessions they refer to are still in scope.
  delete frame;
}

TEST_F(BoardPanelTest, MoveTimeIsTakenOnlyWhenItIsAPositiveNumber) {
  const std::vector<std::pair<std::string, long>> cases = {
      {"1500", 1500}, {"1", 1},    {"0", 0},           {"-5", 0},  {"1.5", 0},
      {"", 0},        {"fast", 0}, {"12345678901", 0}, {" 100", 0}};
  // A refused text gives an empty result, which value_or turns into 0, so one table holds both
  // outcomes. Signs, fractions, leading spaces and numbers that are too long are refused, not
  // trimmed or clamped.
  for (const auto& [text, milliseconds] : cases) {
    SCOPED_TRACE(text);
    const auto moveTime = ParseMoveTime(text);
    EXPECT_EQ(moveTime.value_or(std::chrono::milliseconds(0)).count(), milliseconds);
  }
}

// Typed characters, as the toolkit hands them to the board after their key.
void Type(BoardPanel* panel, const std::vector<int>& codes) {
  for (const int code : codes) {
    // A character event, not a key-down: it takes another path through the panel than Key does.
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = code;
    event.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(event);
  }
}

TEST_F(BoardPanelTest, TwoClicksOrATypedMovePlayAndEscapeDropsAChoice) {
  const auto click = [this](const char* square) {
    Mouse(wxEVT_LEFT_DOWN, At(square), true);
    Mouse(wxEVT_LEFT_UP, At(square));
  };
  click("e2");
  click("e4");
  EXPECT_EQ(model::notation::SanOf(Session.G().Current()), "e4");
  // The letters only collect the move's text; Return plays it.
  Type(Panel, {'e', '5', WXK_RETURN});
  EXPECT_EQ(model::notation::SanOf(Session.G().Current()), "e5");
  Type(Panel, {'Q', 'h', '6', WXK_RETURN});  // no queen goes there
  EXPECT_EQ(model::notation::SanOf(Session.G().Current()), "e5");
  // Backspace turns "Nf3" into "Nf", the 4 makes it "Nf4", and Escape drops the whole text, so
  // Return has nothing to play.
  Type(Panel, {'N', 'f', '3', WXK_BACK, '4', WXK_ESCAPE, WXK_RETURN});
  EXPECT_EQ(model::notation::SanOf(Session.G().Current()), "e5");
  click("g1");
  Type(Panel, {WXK_ESCAPE});
  // With g1 deselected by Escape, a click on the empty f3 does nothing. The same two clicks
  // without Escape play Nf3 below.
  click("f3");
  EXPECT_EQ(model::notation::SanOf(Session.G().Current()), "e5");
  click("g1");
  click("f3");
  EXPECT_EQ(model::notation::SanOf(Session.G().Current()), "Nf3");
}

}  // namespace
}  // namespace tarnel::gui
