#!/usr/bin/env bash
# Moves not saved are not lost: New game asks "Save the current game?" (Cancel keeps the
# game, Discard drops it); Quit asks too; after a kill -9 in the middle of a game the next
# start offers the game back, and restores it; a game saved is not offered after a crash.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

start_xvfb
new_home
work=$(new_workdir work)
open_board "$work"

play e2e4
expect_board 5 +e4
press "$FRAME" ctrl+n
answer c  # Cancel
expect_board 5 +e4 -e2
press "$FRAME" ctrl+n
answer d  # Discard
expect_board 5 +e2 -e4

play d2d4 d7d5
expect_board 5 +d4 +d5
press "$FRAME" ctrl+q
answer c
kill -0 "$TARNEL_PID" || fail "Quit did not wait for the answer"
wait_for 5 test -s "$HOME/.local/state/tarnel/recovery.pgn" || fail "the game in progress is not kept"
grep -q '1\. d4 d5' "$HOME/.local/state/tarnel/recovery.pgn" || fail "the kept game is not 1. d4 d5"
kill -9 "$TARNEL_PID"
wait_exit 5

open_board "$work"
answer r  # Restore
expect_board 5 +d4 +d5 -d2 -d7
screenshot restored
press "$FRAME" ctrl+q
answer d
wait_exit 5
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS"
[ ! -e "$HOME/.local/state/tarnel/recovery.pgn" ] || fail "a discarded game is still kept"

# A game saved is no longer kept for recovery: a crash after the save offers nothing.
open_board "$work"
play e2e4
wait_for 5 test -s "$HOME/.local/state/tarnel/recovery.pgn" || fail "the game in progress is not kept"
save_as "$work/saved.pgn"
wait_for 5 test ! -e "$HOME/.local/state/tarnel/recovery.pgn" ||
  fail "a saved game is still kept for recovery"
kill -9 "$TARNEL_PID"
wait_exit 5
echo "unsaved game test passed"
