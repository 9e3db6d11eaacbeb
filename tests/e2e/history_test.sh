#!/usr/bin/env bash
# The arrow keys step through the game: left
# goes back a position, right forward again, and both stop at the ends of the game.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
open_board "$work"

press "$FRAME" Left
expect_board 2 +e2 +e7
play e2e4
xdotool mousemove 5 5  # keep the mouse off the board from here on
press "$FRAME" Right
play e7e5
expect_board 5 +e4 +e5 -e2 -e7

press "$FRAME" Left
expect_board 5 +e4 -e5 +e7
press "$FRAME" Left Left Left
expect_board 5 +e2 -e4 +e7
press "$FRAME" Right
expect_board 5 +e4 -e5 +e7
press "$FRAME" Right Right Right
expect_board 5 +e4 +e5 -e2 -e7
screenshot end
echo "history test passed"
