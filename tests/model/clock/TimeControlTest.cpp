/*
 * Checks time controls as tag text and as labels, and clock times as commands inside move
 * comments. A control holds a list of periods for each side, built by hand or read from the tag
 * form. The clock tests first write and read single commands, then play a short game and look up
 * both sides' times from different positions in it.
 */
#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include "model/clock/ClockComment.hpp"
#include "model/clock/TimeControl.hpp"
#include "model/notation/PgnGame.hpp"
#include "model/notation/San.hpp"

namespace tarnel::model {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(TimeControlTest, TheStandardControlsAreLabelledAsPlayersSayThem) {
  std::vector<std::string> labels;
  for (const auto& named : StandardTimeControls()) {
    labels.push_back(named.Label);
  }
  // Comparing the whole list fixes the order too, which the index used below relies on.
  EXPECT_EQ(labels, (std::vector<std::string>{"1 + 0", "3 + 2", "5 + 0", "5 + 3", "10 + 5",
                                              "15 + 10", "30 + 0", "90 min + 30 s"}));
  // Labels count the base time in minutes and the tag in seconds: entry 3 is "5 + 3", so 5 × 60
  // gives "300+3".
  EXPECT_EQ(TimeControlTagText(StandardTimeControls()[3].Control), "300+3");
}

TEST(TimeControlTest, SideControlsReadAndWriteTheTagForm) {
  struct Case {
    std::string text;
    SideControl side;
  };
  // A period is moves, time, increment; 0 moves means the rest of the game. Each text must also be
  // written back unchanged, so a zero increment is left out and fractions carry no trailing zeros:
  // 1500 ms is "1.5", 25 ms is "0.025".
  const Case cases[] = {
      {"300+3", {{0, seconds(300), seconds(3)}}},
      {"60", {{0, seconds(60), seconds(0)}}},
      {"40/5400+30:1800+30", {{40, seconds(5400), seconds(30)}, {0, seconds(1800), seconds(30)}}},
      {"40/7200:20/3600:900",
       {{40, seconds(7200), {}}, {20, seconds(3600), {}}, {0, seconds(900), {}}}},
      // Engine matches play a few seconds a game.
      {"10+0.1", {{0, seconds(10), milliseconds(100)}}},
      {"1.5+0.025", {{0, milliseconds(1500), milliseconds(25)}}},
      {"40/0.25", {{40, milliseconds(250), {}}}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(ReadSideControl(c.text) == c.side) << c.text;
    EXPECT_EQ(SideControlText(c.side), c.text);
  }
  // Among the refused are a zero time, a move count of 0 written out, a part missing after "+",
  // ":" or "/", a point without digits on both sides, and four decimals, which is finer than a
  // millisecond.
  for (const char* bad : {"", "0", "0/300", "300+", "+3", "5:", "abc", "40/", "12345678", "0.0",
                          "10+0.", "10+.5", "1.2345", "1,5"}) {
    EXPECT_FALSE(ReadSideControl(bad)) << bad;
  }
}

TEST(TimeControlTest, TheTagTellsASharedControlOrThatTheSidesDiffer) {
  TimeControl odds = FischerControl(minutes(5), seconds(0));
  // The tag has room for one control only, so sides that differ give "?"; the label can name both.
  odds.Black = {{0, minutes(3), seconds(0)}};
  EXPECT_EQ(TimeControlTagText(odds), "?");
  EXPECT_EQ(TimeControlLabel(odds), "White 5 + 0, Black 3 + 0");
  EXPECT_EQ(TimeControlTagText(MoveTimeControl(seconds(1))), "-");
  EXPECT_EQ(TimeControlLabel(MoveTimeControl(milliseconds(500))), "0.5 s per move");
  TimeControl classical;
  // Only the second period has an increment, and the label shows it there alone: 5400 s is 90 min,
  // 1800 s is 30 min.
  classical.White = *ReadSideControl("40/5400:1800+30");
  classical.Black = classical.White;
  EXPECT_EQ(TimeControlLabel(classical), "40 moves in 90 min, then 30 min + 30 s");
}

// -1 for no time at all.
long Milliseconds(const boost::optional<milliseconds>& time) {
  // Turning an absent time into a number lets one comparison check both presence and value.
  return time ? static_cast<long>(time->count()) : -1;
}

TEST(ClockCommentTest, ClocksAreWrittenInWholeSecondsRoundedUpAndReadWithFractions) {
  // 296.1 s rounds up to 297 s, which is 4:57; an exact 297 s must stay as it is.
  EXPECT_EQ(ClockCommentText(seconds(296) + milliseconds(100)), "[%clk 0:04:57]");
  EXPECT_EQ(ClockCommentText(seconds(297)), "[%clk 0:04:57]");
  EXPECT_EQ(ClockCommentText(seconds(5400)), "[%clk 1:30:00]");
  EXPECT_EQ(Milliseconds(ReadClockComment({"[%clk 0:04:57]"})), 297000);
  // The command is found in the second comment, behind another command: 3600 + 120 + 3.4 s is
  // 3723400 ms.
  EXPECT_EQ(Milliseconds(ReadClockComment({"a fine move", "[%eval 0.2] [%clk 1:02:03.4]"})),
            3723400);
  // Minutes need two digits, and the bare words without brackets and percent sign are no command.
  EXPECT_FALSE(ReadClockComment({"[%clk 0:4:57]", "clk 0:04:57"}));
}

// A game read back: each position shows each side's clock as its latest move noted it.
TEST(ClockCommentTest, TheRecordedClocksAreEachSidesLatest) {
  notation::PgnGame record;
  Game& game = record.GetGame();
  // The comment goes to the position the move has just reached, so the move is played first.
  const auto play = [&game](const char* lan, const char* clock) {
    game.Play(*notation::ReadLan(lan));
    if (clock != nullptr) {
      game.AddComment(clock);
    }
  };
  play("e2e4", "[%clk 0:04:58]");
  play("e7e5", "[%clk 0:04:55]");
  play("g1f3", nullptr);
  // Nf3 notes no clock, so White's time still comes from e4, two plies back.
  auto clocks = RecordedClocks(game.Current());
  EXPECT_EQ(Milliseconds(clocks[WHITE]), 298000);
  EXPECT_EQ(Milliseconds(clocks[BLACK]), 295000);
  game.ToStart();
  game.Next();
  // From the position after e4 Black has not moved yet, so the later 4:55 must not show.
  clocks = RecordedClocks(game.Current());
  EXPECT_EQ(Milliseconds(clocks[WHITE]), 298000);
  EXPECT_EQ(Milliseconds(clocks[BLACK]), -1);
  EXPECT_EQ(Milliseconds(RecordedClocks(game.Root())[WHITE]), -1);
}

}  // namespace
}  // namespace tarnel::model
