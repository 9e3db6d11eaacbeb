#!/usr/bin/env bash
# A silent "./engine" does not hold the window: the board is painted, and answers a move,
# while the engine starts; once the start-up limit has run out, the status bar tells that
# the engine did not answer.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
printf '#!/bin/sh\nexec sleep 60\n' >"$work/engine"
chmod +x "$work/engine"
log=$HOME/.local/state/tarnel/logs/tarnel.txt

open_board "$work"
screenshot painted
grep -q "Failed to init engine" "$log" 2>/dev/null &&
  fail "the board was painted only after the engine's start-up had failed"
play e2e4  # the user's move, while the engine starts
expect_board 5 +e4 -e2
screenshot painted
wait_for 45 grep -q "Engine \"./engine\" did not answer 'uci' within 30 s" "$log" ||
  fail "the silent engine was not given up"
wait_region painted told "$((SQUARE * 8))x20+$BOARD_X+$((BOARD_Y + SQUARE * 8 + 20))" differs 5 ||
  fail "the status bar does not tell that the engine did not start"
pgrep -P "$TARNEL_PID" >/dev/null && fail "the silent engine was not ended"
wait_board  # the status line took a second line: the board is smaller
play e7e5
expect_board 5 +e4 +e5 -e2 -e7
echo "engine start-up test passed"
