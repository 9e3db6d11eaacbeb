/*
 * Checks what the board panel paints over its squares (last move, check, move targets, the user's
 * marks) and how pieces slide, by reading pixels of a painted bitmap. The fixture sends mouse and
 * key events straight to the panel, paints it off screen, and compares a pixel with the colour
 * expected from blending a tint over the plain square. The plain colours are taken once from the
 * start position. Both the panel and the tests work on one game session, so a change made through
 * either shows in the next paint.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <array>
#include <cmath>
#include <string>
#include <thread>

#include "PanelEvents.hpp"
#include "WorkDirectory.hpp"
#include "board/controller/TestSheets.hpp"
#include "gui/StatusLine.hpp"
#include "gui/board/BoardPanel.hpp"

namespace tarnel::gui {
namespace {

using model::Coord;
using testing::Near;
using testing::PixelAt;

// A board panel in a frame that is never shown, played by mouse and key events and painted
// into a bitmap of 400 × 400 pixels: squares of 46 pixels, a8's corner at (16, 16).
class BoardMarksTest : public ::testing::Test {
 protected:
  // The initialiser of Plain has already painted the panel when this body runs. The status line is
  // not kept here, as StatusText finds it again through the frame.
  BoardMarksTest()
      : Frame(new wxFrame(nullptr, wxID_ANY, "board")), Panel(new BoardPanel(Frame, Session)) {
    new StatusLine(Frame);
    Paint();
  }
  // Deleting the frame takes the panel with it at once, while Session still exists; Destroy would
  // put off the deletion of a top-level window.
  ~BoardMarksTest() override { delete Frame; }

  static constexpr int kCanvas = 400;
  // Eight squares take 368 pixels, which leaves a margin of 16 on both sides of the canvas.
  static constexpr int kSquare = 46;

  // The row i counts down from the eighth rank and the column j from the a-file. So e4, with i and
  // j both 4, has its corner at 16 + 4 * 46 = 200 in both directions.
  static wxPoint Corner(const std::string& square) {
    const Coord c(square);
    return wxPoint(16 + kSquare * c.j, 16 + kSquare * c.i);
  }
  static wxPoint Centre(const std::string& square) {
    return Corner(square) + wxPoint(kSquare / 2, kSquare / 2);
  }

  wxImage Paint() {
    wxBitmap canvas(kCanvas, kCanvas, 24);
    {
      // The block ends the device context before the bitmap is converted, because a bitmap should
      // not be read while it is selected into one.
      wxMemoryDC dc(canvas);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      Panel->render(dc);
    }
    return canvas.ConvertToImage();
  }

  void Mouse(wxEventType type, wxPoint at, bool leftHeld = false, bool rightHeld = false) {
    test::SendMouse(Panel, type, at, leftHeld, rightHeld);
  }

  // The button counts as held during the press and the motion, but no longer in the release, as in
  // real mouse events.
  void Press(const std::string& square) { Mouse(wxEVT_LEFT_DOWN, Centre(square), true); }
  void DragTo(wxPoint at) { Mouse(wxEVT_MOTION, at, true); }
  void Drop(const std::string& square) { Mouse(wxEVT_LEFT_UP, Centre(square)); }

  // Moves by hand, each given as "e2e4", with a paint after each as the window would do.
  void Play(std::initializer_list<const char*> moves) {
    for (const std::string move : moves) {
      Press(move.substr(0, 2));
      DragTo(Centre(move.substr(2, 2)));
      Drop(move.substr(2, 2));
      Paint();
    }
  }

  void RightClick(const std::string& square) {
    Mouse(wxEVT_RIGHT_DOWN, Centre(square), false, true);
    Mouse(wxEVT_RIGHT_UP, Centre(square));
  }

  // The event goes to the panel's handler directly, so the hidden panel needs no keyboard focus.
  void Key(int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetEventObject(Panel);
    Panel->GetEventHandler()->ProcessEvent(event);
  }

  std::string StatusText() {
    // No event loop runs during a test, so waiting events are delivered by hand before the text is
    // read.
    wxTheApp->ProcessPendingEvents();
    return FindStatusLine(Frame)->GetText();
  }

  // The colour a square shows where no piece covers it (its top-left corner), with what a
  // translucent mark over it.
  wxColour SquareColour(const std::string& square) const {
    // The sum of row and column is even on light squares: a8 gives 0 and e4 gives 8, while d4
    // gives 7 and is dark.
    const Coord c(square);
    return Plain.at((c.i + c.j) % 2 == 0 ? 0 : 1);
  }
  wxColour Under(const wxColour& mark, const std::string& square) const {
    return Over(mark, SquareColour(square));
  }
  // Mixes each channel by the mark's alpha. With alpha 128, black over white gives (0 * 128 + 255
  // * 127) / 255 = 127. The division rounds down, and the tests allow a small difference for the
  // painter's own rounding.
  static wxColour Over(const wxColour& mark, const wxColour& below) {
    const int a = mark.Alpha();
    auto mix = [a](int top, int bottom) { return (top * a + bottom * (255 - a)) / 255; };
    return wxColour(mix(mark.Red(), below.Red()), mix(mark.Green(), below.Green()),
                    mix(mark.Blue(), below.Blue()));
  }
  static wxColour CornerOf(const wxImage& image, const std::string& square) {
    const wxPoint p = Corner(square) + wxPoint(2, 2);
    return PixelAt(image, p.x, p.y);
  }
  // A white pawn's middle is white, and no square of the sets in the assets is.
  static bool ShowsWhitePawn(const wxImage& image, const std::string& square) {
    // Six pixels below the centre lies the pawn's body.
    const wxPoint p = Centre(square) + wxPoint(0, 6);
    return Near(PixelAt(image, p.x, p.y), *wxWHITE, 10);
  }
  static wxColour CentreOf(const wxImage& image, const std::string& square) {
    const wxPoint p = Centre(square);
    return PixelAt(image, p.x, p.y);
  }

  test::WorkDirectory Work;
  play::GameSession Session;  // the game the panel shows, which outlives it
  wxFrame* Frame;
  BoardPanel* Panel;
  // The expected tints are read from the panel's own tool box, so these tests hold for other
  // colours as well.
  DrawingToolBox& Box() { return Panel->ToolBox(); }

 private:
  // The light and the dark square as the start position shows them beside the rooks.
  std::vector<wxColour> Plain = [this] {
    // This runs while the fixture is constructed, before a move or mark can tint a square. Plain
    // has to stay declared after Panel, which Paint uses. The corner of a8 gives the light colour
    // and that of b8 the dark one.
    const wxImage image = Paint();
    return std::vector<wxColour>{CornerOf(image, "a8"), CornerOf(image, "b8")};
  }();
};

TEST_F(BoardMarksTest, TheLastMoveTintsTheSquaresItLeftAndReached) {
  EXPECT_PRED3(Near, CentreOf(Paint(), "e3"), SquareColour("e3"), 0);
  Play({"e2e4"});
  const wxImage image = Paint();
  // The move has emptied e2, so its centre can be read; on e4 the pawn covers the centre and the
  // corner is read instead.
  EXPECT_PRED3(Near, CentreOf(image, "e2"), Under(Box().LastMoveColor, "e2"), 2);
  EXPECT_PRED3(Near, CornerOf(image, "e4"), Under(Box().LastMoveColor, "e4"), 2);
  for (const char* untouched : {"e3", "d2", "f2", "d4"}) {
    EXPECT_PRED3(Near, CornerOf(image, untouched), SquareColour(untouched), 0) << untouched;
  }

  // The reply takes the tint over: e2 is plain again, and g8 and f6 are tinted.
  Play({"g8f6"});
  const wxImage reply = Paint();
  EXPECT_PRED3(Near, CentreOf(reply, "e2"), SquareColour("e2"), 0);
  EXPECT_PRED3(Near, CornerOf(reply, "g8"), Under(Box().LastMoveColor, "g8"), 2);
  EXPECT_PRED3(Near, CornerOf(reply, "f6"), Under(Box().LastMoveColor, "f6"), 2);
}

TEST_F(BoardMarksTest, TheKingToMoveIsTintedRedWhileInCheckAndTheMarksFollowTheHistory) {
  // With the f-pawn gone from f7, the queen on h5 gives check along the diagonal to e8.
  Play({"e2e4", "f7f5", "d1h5"});
  const wxImage check = Paint();
  EXPECT_PRED3(Near, CornerOf(check, "e8"), Under(Box().CheckColor, "e8"), 2);
  EXPECT_PRED3(Near, CornerOf(check, "h5"), Under(Box().LastMoveColor, "h5"), 2);
  EXPECT_PRED3(Near, CornerOf(check, "e1"), SquareColour("e1"), 0);

  Key(WXK_LEFT);  // back to the position before the queen's move
  const wxImage before = Paint();
  EXPECT_PRED3(Near, CornerOf(before, "e8"), SquareColour("e8"), 0);
  EXPECT_PRED3(Near, CornerOf(before, "h5"), SquareColour("h5"), 0);
  // One step back the last move is Black's f7f5, so its two squares carry the tint again.
  EXPECT_PRED3(Near, CornerOf(before, "f5"), Under(Box().LastMoveColor, "f5"), 2);
  EXPECT_PRED3(Near, CentreOf(before, "f7"), Under(Box().LastMoveColor, "f7"), 2);

  Key(WXK_RIGHT);
  EXPECT_PRED3(Near, CornerOf(Paint(), "e8"), Under(Box().CheckColor, "e8"), 2);
  // The pawn on g6 blocks the diagonal, which ends the check and its tint.
  Play({"g7g6"});
  EXPECT_PRED3(Near, CornerOf(Paint(), "e8"), SquareColour("e8"), 0);
}

TEST_F(BoardMarksTest, ADraggedKnightShowsDotsWhereItMayGoAndRingsOnWhatItMayTake) {
  Play({"b1c3", "d7d5"});
  // Three pixels in from the left edge at half height, the ring passes but the pawn does not
  // reach.
  const wxPoint ringEdge = Corner("d5") + wxPoint(3, kSquare / 2);
  // Read before the drag begins, because the ring is blended over the tint d5 already has, not
  // over the plain square.
  const wxColour lastMove = PixelAt(Paint(), ringEdge.x, ringEdge.y);  // d5 was reached last
  Press("c3");
  // The knight cannot go to h6, and held there it covers none of the squares examined below.
  DragTo(Centre("h6"));
  const wxImage image = Paint();
  // From c3 the knight reaches these four empty squares and the pawn on d5; its other three
  // targets, a2, d1 and e2, hold white pieces.
  for (const char* empty : {"b1", "a4", "b5", "e4"}) {
    EXPECT_PRED3(Near, CentreOf(image, empty), Under(Box().TargetColor, empty), 2) << empty;
  }
  EXPECT_PRED3(Near, PixelAt(image, ringEdge.x, ringEdge.y), Over(Box().TargetColor, lastMove), 12);
  // Own pieces, and squares out of its reach, stay as they are.
  for (const char* other : {"e2", "a2", "d1", "c5", "d4"}) {
    const wxPoint edge = Corner(other) + wxPoint(3, kSquare / 2);
    EXPECT_PRED3(Near, PixelAt(image, edge.x, edge.y), SquareColour(other), 0) << other;
  }
  Drop("d5");
  const wxImage taken = Paint();
  EXPECT_PRED3(Near, CentreOf(taken, "b1"), SquareColour("b1"), 0);  // the dots are gone
}

TEST_F(BoardMarksTest, ARefusedMoveSaysWhyInTheStatusBar) {
  Play({"e2e5"});
  EXPECT_EQ(StatusText(), "Illegal move: a pawn does not move like that");
  // The refused move before left White to move, so this one is judged for White too: the king
  // would step onto its own pawn.
  Play({"e1e2"});
  EXPECT_EQ(StatusText(), "Illegal move: you cannot take your own piece");
  Play({"e2e4"});
  EXPECT_EQ(StatusText(), "Last move: 1. e4. Black to move.");
  // White has just moved, so a move the pawn could otherwise make is refused for the turn alone.
  Play({"e4e5"});
  EXPECT_EQ(StatusText(), "Illegal move: it is Black's turn");
}

TEST_F(BoardMarksTest, AMarkIsTranslucentAndASecondRightClickRemovesIt) {
  RightClick("d4");
  RightClick("e2");  // under a piece
  const wxColour green = SquareMarkTint(model::GREEN);
  const wxImage image = Paint();
  EXPECT_PRED3(Near, CornerOf(image, "d4"), Under(green, "d4"), 2);
  EXPECT_LT(green.Alpha(), 255);
  // The tint fills the whole square, so it shows in the corner beside the pawn.
  EXPECT_PRED3(Near, CornerOf(image, "e2"), Under(green, "e2"), 2);
  RightClick("d4");
  const wxImage cleared = Paint();
  EXPECT_PRED3(Near, CornerOf(cleared, "d4"), SquareColour("d4"), 0);
  EXPECT_PRED3(Near, CornerOf(cleared, "e2"), Under(green, "e2"), 2);
}

// The distance of two colours as the eye sees it: CIE76, in the L*a*b* space of sRGB seen in
// daylight (D65). About 2.3 is the least difference one notices; 30 a plain one.
double ColourDistance(const wxColour& a, const wxColour& b) {
  const auto lab = [](const wxColour& c) {
    // Undoes the sRGB curve, so that the channels can be summed as amounts of light; 255 gives 1
    // and 0 gives 0.
    const auto linear = [](int value) {
      const double v = value / 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.Red());
    const double g = linear(c.Green());
    const double bl = linear(c.Blue());
    // The cube root is replaced by a straight line near zero, where it would be too steep. For
    // black, f(0) is 16/116, which makes the lightness 116 * 16/116 - 16 = 0.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    // The sums are divided by those of the white point; for y that is 1. White thus gives about 1
    // in all three, a lightness of 100 and nearly no colour, so black and white lie about 100
    // apart.
    const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047);
    const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * bl);
    const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883);
    return std::array<double, 3>{116 * y - 16, 500 * (x - y), 200 * (y - z)};
  };
  const auto p = lab(a);
  const auto q = lab(b);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// On the default board each mark's colour, on a light square as on a dark one, is plainly
// apart from both squares' own colours (a green mark on a light square is not taken for a
// dark square) and from the other marks on the same kind of square.
TEST_F(BoardMarksTest, EachMarkStandsApartFromBothSquaresAndTheOtherMarks) {
  const model::MARK_COLOR colors[] = {model::GREEN, model::RED, model::BLUE, model::YELLOW};
  // These squares are empty in the start position, and k pairs a colour with one square of either
  // kind: green goes on a4 and b4.
  const char* const lightSquares[] = {"a4", "c4", "e4", "g4"};
  const char* const darkSquares[] = {"b4", "d4", "f4", "h4"};
  for (std::size_t k = 0; k < 4; ++k) {
    Session.ToggleMark(model::SquareMark{Coord(lightSquares[k]), colors[k]});
    Session.ToggleMark(model::SquareMark{Coord(darkSquares[k]), colors[k]});
  }
  const wxImage image = Paint();
  constexpr double kApart = 30;
  for (const auto* squares : {lightSquares, darkSquares}) {
    for (std::size_t k = 0; k < 4; ++k) {
      const wxColour shown = CornerOf(image, squares[k]);
      SCOPED_TRACE(std::string(1, model::LookOf(colors[k]).Letter) + " on " + squares[k]);
      // A mark is compared with both plain colours whichever kind of square it lies on, as it must
      // not pass for the other kind either.
      EXPECT_GE(ColourDistance(shown, SquareColour("a8")), kApart) << "the light square";
      EXPECT_GE(ColourDistance(shown, SquareColour("b8")), kApart) << "the dark square";
      // Starting after k compares each pair of colours once, six pairs for either kind of square.
      for (std::size_t other = k + 1; other < 4; ++other) {
        EXPECT_GE(ColourDistance(shown, CornerOf(image, squares[other])), kApart)
            << model::LookOf(colors[other]).Letter;
      }
    }
  }
}

TEST(MarkColorFor, FollowsTheServersModifiers) {
  struct Case {
    bool shift, alt, ctrl;
    model::MARK_COLOR color;
  };
  // Shift alone gives red, alt or ctrl alone blue, and shift with one of them yellow.
  const Case cases[] = {{false, false, false, model::GREEN}, {true, false, false, model::RED},
                        {false, true, false, model::BLUE},   {false, false, true, model::BLUE},
                        {true, true, false, model::YELLOW},  {true, false, true, model::YELLOW}};
  for (const Case& c : cases) {
    EXPECT_EQ(MarkColorFor(c.shift, c.alt, c.ctrl), c.color) << c.shift << c.alt << c.ctrl;
  }
}

TEST_F(BoardMarksTest, ShiftMarksInRedAndNoMarkLooksLikeTheCheck) {
  Mouse(wxEVT_RIGHT_DOWN, Centre("c3"), false, true);
  // Built by hand because Mouse cannot set a modifier. Shift is down in the release but not in the
  // press, so the colour follows the keys held when the button goes up.
  wxMouseEvent up(wxEVT_RIGHT_UP);
  up.SetPosition(Centre("c3"));
  up.SetShiftDown(true);
  up.SetEventObject(Panel);
  Panel->GetEventHandler()->ProcessEvent(up);
  EXPECT_PRED3(Near, CornerOf(Paint(), "c3"), Under(SquareMarkTint(model::RED), "c3"), 2);
  // The check's tint is worked out on the square of the mark, so both are compared over the same
  // background.
  const wxColour check = Under(Box().CheckColor, "c3");
  for (model::MARK_COLOR color : {model::GREEN, model::RED, model::BLUE, model::YELLOW}) {
    EXPECT_FALSE(Near(Under(SquareMarkTint(color), "c3"), check, 40)) << color;
  }
}

TEST_F(BoardMarksTest, MarksStayWithTheirPositionThroughStepsAndTakeBacks) {
  Play({"e2e4"});
  RightClick("d4");
  Play({"e7e5"});
  // The mark belongs to the position after e2e4, and Black's reply has led to a new one.
  EXPECT_PRED3(Near, CornerOf(Paint(), "d4"), SquareColour("d4"), 0);  // not on this one
  Key(WXK_LEFT);
  EXPECT_PRED3(Near, CornerOf(Paint(), "d4"), Under(SquareMarkTint(model::GREEN), "d4"), 2);
  // Going forward again puts the reply back on the board, so that it is the move taken back and
  // the marked position returns.
  Key(WXK_RIGHT);
  Panel->TakeBack();
  EXPECT_PRED3(Near, CornerOf(Paint(), "d4"), Under(SquareMarkTint(model::GREEN), "d4"), 2);
  Panel->Edit([](play::GameSession& c) { return c.ClearMarks(); });
  EXPECT_PRED3(Near, CornerOf(Paint(), "d4"), SquareColour("d4"), 0);
}

// The slide's clock is the test's: however slow the machine, the first paint is at the
// slide's start and the second after its end.
TEST_F(BoardMarksTest, AStepThroughTheHistorySlidesThePieceWithoutHoldingTheGame) {
  PieceSlide::Clock::time_point now = PieceSlide::Clock::now();
  // The clock reads the variable by reference, so adding to it below moves the panel's time on.
  Panel->SetSlideClock([&now] { return now; });
  Play({"e2e4"});
  Key(WXK_LEFT);
  // The game has already stepped back before anything is painted; only the picture lags behind.
  EXPECT_EQ(Session.G().GetFen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  const wxImage start = Paint();
  EXPECT_TRUE(ShowsWhitePawn(start, "e4"));  // the slide starts where the pawn was
  EXPECT_FALSE(ShowsWhitePawn(start, "e2"));
  // One millisecond past the duration is enough for the next paint to show the pawn at rest.
  now += PieceSlide::kDuration + std::chrono::milliseconds(1);
  const wxImage end = Paint();
  EXPECT_TRUE(ShowsWhitePawn(end, "e2"));
  EXPECT_FALSE(ShowsWhitePawn(end, "e4"));

  Panel->AnimateMoves(false);
  Key(WXK_RIGHT);
  // The clock has not moved since the step, so the pawn can be on e4 already only because no slide
  // was started.
  EXPECT_TRUE(ShowsWhitePawn(Paint(), "e4"));
}

TEST_F(BoardMarksTest, TheEngineMoveSlidesFromItsSquare) {
  Work.WriteScript("engine", R"(#!/bin/sh
while IFS= read -r line; do
  case "$line" in
    uci) echo "id name Replier"; echo uciok ;;
    isready) echo readyok ;;
    go*) echo "bestmove e7e5" ;;
    quit) exit 0 ;;
  esac
done
)");
  // The clock stands still while the engine thinks, however long that takes, so the slide is found
  // at its very start.
  PieceSlide::Clock::time_point now = PieceSlide::Clock::now();
  Panel->SetSlideClock([&now] { return now; });
  Session.StartEngine(Work.Path("engine"));
  ASSERT_TRUE(Session.HasLiveEngine());
  Paint();
  // Play cannot be used here, as it paints after the move.
  Press("e2");  // no paint after the drop: the slide starts at the next one
  DragTo(Centre("e4"));
  Drop("e4");
  const auto asked = std::chrono::steady_clock::now();
  // Poll takes in the engine's answer. The limit of ten seconds lets an engine that does not reply
  // fail the check below instead of hanging the test.
  while (Session.IsThinking() &&
         std::chrono::steady_clock::now() - asked < std::chrono::seconds(10)) {
    Session.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(Session.G().GetPiece(Coord("e5")).value(), 'p');
  const wxImage start = Paint();
  const wxPoint e7 = Centre("e7");
  const wxPoint e5 = Centre("e5");
  // At the start the pawn is still drawn on e7 and hides the tint at its centre, while e5 shows
  // the bare tint although the game has the pawn there. After the slide it is the other way round.
  EXPECT_FALSE(Near(PixelAt(start, e7.x, e7.y), Under(Box().LastMoveColor, "e7"), 4));
  EXPECT_PRED3(Near, PixelAt(start, e5.x, e5.y), Under(Box().LastMoveColor, "e5"), 2);
  now += PieceSlide::kDuration + std::chrono::milliseconds(1);
  const wxImage end = Paint();
  EXPECT_PRED3(Near, PixelAt(end, e7.x, e7.y), Under(Box().LastMoveColor, "e7"), 2);
  EXPECT_FALSE(Near(PixelAt(end, e5.x, e5.y), Under(Box().LastMoveColor, "e5"), 4));
}

TEST_F(BoardMarksTest, AMoveDroppedByHandDoesNotSlide) {
  Play({"g1f3"});
  const wxImage image = Paint();
  const wxPoint knight = Centre("f3");
  // A slide would begin on g1 and leave the bare tint at the centre of f3; the knight covers it at
  // once, because the hand has already carried it there.
  EXPECT_FALSE(Near(PixelAt(image, knight.x, knight.y), Under(Box().LastMoveColor, "f3"), 4));
  EXPECT_PRED3(Near, CentreOf(image, "g1"), Under(Box().LastMoveColor, "g1"), 2);
}

}  // namespace
}  // namespace tarnel::gui
