#!/usr/bin/env bash
# A game of a Latin-1 file (as older programs write them), opened from the command line,
# played on and saved in place with Ctrl+S: the file stays Latin-1 throughout, the game's
# player written in Latin-1 again, so that other programs still read it (file, iconv).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

command -v file >/dev/null || fail "file is not installed"
command -v iconv >/dev/null || fail "iconv is not installed"
new_session
printf '[Event "One"]\n[White "Ren\xe9e"]\n\n1. e4 e5 *\n\n[Event "Two"]\n[White "M\xfcller"]\n\n1. d4 d5 *\n' \
  >"$work/latin1.pgn"
cp "$work/latin1.pgn" "$work/before.pgn"
file -b "$work/latin1.pgn" | grep -q ISO-8859 || fail "the file is not Latin-1 to start with"

start_tarnel "$work" "$work/latin1.pgn"
FRAME=$(wait_window Tarnel)
wait_board
list=$(wait_window "$work/latin1.pgn" 10)
press "$list" ctrl+a BackSpace
xdotool type --delay 30 "white:ller"
sleep 0.5  # the list filters as one types
press "$list" Return
xdotool windowmove --sync "$list" 870 0 || true  # off the board, which is played on
expect_board 5 +d4 +d5 -d2
play c2c4
expect_board 5 +c4
press "$FRAME" ctrl+s
wait_for 5 grep -q '2\. c4' "$work/latin1.pgn" || fail "the game was not saved in its place"

kind=$(file -b "$work/latin1.pgn")
echo "$kind" | grep -q ISO-8859 || fail "the saved file is no longer Latin-1: $kind"
iconv -f latin1 -t utf-8 "$work/latin1.pgn" | grep -q '^\[White "Müller"\]' ||
  fail "the player is not M\\xfcller in Latin-1: $(grep White "$work/latin1.pgn" | od -c | head -5)"
! grep -q $'\xc3' "$work/latin1.pgn" || fail "the file holds UTF-8 beside its Latin-1"
cmp -n "$(grep -b '^\[Event "Two"\]' "$work/before.pgn" | cut -d: -f1)" "$work/before.pgn" \
  "$work/latin1.pgn" || fail "game 1 changed"
press "$FRAME" ctrl+q
wait_exit 5
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS"
echo "Latin-1 save test passed"
