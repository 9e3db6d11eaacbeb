#!/usr/bin/env bash
# Copy PGN and Copy FEN put text that other programs read on the clipboard (and on the
# primary selection, for a middle click); Paste takes a FEN another program copied.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
open_board "$work"

play e2e4 e7e5
expect_board 5 +e4 +e5
press "$FRAME" ctrl+c
wait_for 5 bash -c "xclip -o -selection clipboard | grep -q '^1. e4 e5 \*'" ||
  fail "the clipboard holds no PGN of 1. e4 e5: $(xclip -o -selection clipboard 2>&1 | head -c 300)"
xclip -o -selection clipboard | grep -q '^\[Event ' || fail "the PGN has no tags"
xclip -o | grep -q '^1. e4 e5 \*' || fail "the primary selection holds no PGN"

press "$FRAME" ctrl+shift+c
fen="rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2"
wait_for 5 bash -c "[ \"\$(xclip -o -selection clipboard)\" = '$fen' ]" ||
  fail "the clipboard holds \"$(xclip -o -selection clipboard 2>&1)\", not the FEN"

# Another program's copy: the position after 1. d4, set up by Paste.
echo "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1" | xclip -selection clipboard -i
press "$FRAME" ctrl+v
answer d  # the moves played here are not kept
expect_board 5 +d4 -d2 +e2 -e4 +e7
echo "clipboard test passed"
