#!/usr/bin/env bash
# Game 2 of a file of 3, opened from the command line, played on and saved with Ctrl+S: it
# is written back in its place without a dialog, and games 1 and 3 stay byte for byte as
# they were (compared with cmp). The file is pgn-extract's, as another program writes it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
printf '[Event "One"]\n[White "Ann"]\n\n1. e4 e5 2. Nf3 *\n\n[Event "Two"]\n[White "Bea"]\n\n1. d4 d5 *\n\n[Event "Three"]\n[White "Cyd"]\n\n1. c4 {English} e5 *\n' |
  /usr/games/pgn-extract -s --linelength 40 >"$work/three.pgn"
cp "$work/three.pgn" "$work/before.pgn"
[ "$(grep -c '^\[Event ' "$work/three.pgn")" -eq 3 ] || fail "pgn-extract wrote no three games"
offset_of() { grep -b "^\[Event \"$2\"\]" "$1" | cut -d: -f1; }  # offset_of FILE EVENT
second=$(offset_of "$work/before.pgn" Two)
third=$(offset_of "$work/before.pgn" Three)

start_tarnel "$work" "$work/three.pgn"
FRAME=$(wait_window Tarnel)
wait_board
list=$(wait_window "$work/three.pgn" 10)  # the file's games, beside the board
press "$list" ctrl+a BackSpace
xdotool type --delay 30 "Bea"
sleep 0.5  # the list filters as one types
press "$list" Return
xdotool windowmove --sync "$list" 870 0 || true  # off the board, which is played on
expect_board 5 +d4 +d5 -d2
play c2c4
expect_board 5 +c4
press "$FRAME" ctrl+s
wait_for 5 grep -q '2\. c4' "$work/three.pgn" || fail "the game was not saved in its place"
! xdotool search --onlyvisible --name '^Save the game$' >/dev/null || fail "Save asked for a file"

cmp -n "$second" "$work/before.pgn" "$work/three.pgn" || fail "game 1 changed"
after_third=$(offset_of "$work/three.pgn" Three)
cmp <(tail -c +$((third + 1)) "$work/before.pgn") <(tail -c +$((after_third + 1)) "$work/three.pgn") ||
  fail "game 3 changed"
[ "$(grep -c '^\[Event ' "$work/three.pgn")" -eq 3 ] || fail "the file no longer holds 3 games"
press "$FRAME" ctrl+q
wait_exit 5
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS (a saved game asks nothing)"
echo "save in place test passed"
