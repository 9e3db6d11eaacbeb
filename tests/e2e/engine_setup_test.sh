#!/usr/bin/env bash
# How the engine is set up: the move time comes from the configuration file ("BoardPanel",
# "EngineMoveTime"), a value that is no positive number is logged and the default kept, and
# a "./engine" that cannot be started is logged and shown in the status bar while the user
# plays both sides.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

require_program "$STOCKFISH"
status_bar="440x20+55+367"  # the status field, in screen coordinates
start_xvfb

# Starts the program in a new working directory whose ./engine records what it receives,
# with the given configuration file, and plays e2-e4.
start_with_move_time() {  # start_with_move_time NAME MOVE_TIME
  new_home
  write_config "{ \"BoardPanel\": { \"EngineMoveTime\": \"$2\" } }"
  work=$(new_workdir "$1")
  recording_engine "$work/engine" "$STOCKFISH"
  open_board "$work"
  play e2e4
  wait_for 10 grep -q '^go' "$work/received.txt" || fail "$1: the engine was not asked"
}

start_with_move_time quick 300
grep -qx "go movetime 300" "$work/received.txt" || fail "the configured move time was not used"
kill "$TARNEL_PID"
wait_exit >/dev/null

start_with_move_time bad fast
grep -qx "go movetime 1000" "$work/received.txt" || fail "the default move time was not kept"
grep -q '"fast" is not a positive number of milliseconds' "$HOME/.local/state/tarnel/logs/tarnel.txt" ||
  fail "the bad move time was not logged"
wait_still welcome
kill "$TARNEL_PID"
wait_exit >/dev/null

new_home
work=$(new_workdir directory)
mkdir "$work/engine"
open_board "$work"
grep -q 'Engine "./engine" could not be started (' "$HOME/.local/state/tarnel/logs/tarnel.txt" ||
  fail "the engine that cannot start was not logged"
play e2e4 e7e5
expect_board 5 +e4 +e5 -e2 -e7
screenshot no_engine
[ "$(pixels_differing welcome no_engine "$status_bar")" -gt 100 ] ||
  fail "the status bar does not tell that the engine could not be started"
echo "engine set-up test passed"
