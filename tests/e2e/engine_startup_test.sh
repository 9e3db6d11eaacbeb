#!/usr/bin/env bash
# A silent "./engine" does not delay the window: the board is painted before the engine's
# start-up limit runs out, and then the status bar tells that the engine did not start.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

start_xvfb
new_home
work=$(new_workdir work)
printf '#!/bin/sh\nexec sleep 60\n' >"$work/engine"
chmod +x "$work/engine"
log=$HOME/.tarnel/logs/tarnel.txt

open_board "$work"
screenshot painted
grep -q "Failed to init engine" "$log" 2>/dev/null &&
  fail "the board was painted only after the engine's start-up had failed"
wait_for 10 grep -q 'Engine "./engine" did not start up as a UCI engine' "$log" ||
  fail "the silent engine was not given up"
wait_region painted told "$((SQUARE * 8))x20+$BOARD_X+$((BOARD_Y + SQUARE * 8 + 20))" differs 5 ||
  fail "the status bar does not tell that the engine did not start"
pgrep -P "$TARNEL_PID" >/dev/null && fail "the silent engine was not ended"
wait_board  # the status line took a second line: the board is smaller
play e2e4 e7e5
expect_board 5 +e4 +e5 -e2 -e7
echo "engine start-up test passed"
