#!/usr/bin/env bash
# A game opened from a file is looked at: Stockfish, which plays Black, is not asked to move
# in it although Black is to move, and the user moves Black; Play White from there starts
# playing against it from that position, the game's moves kept.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

start_with_stockfish 100
printf '[Event "Study"]\n\n1. e4 e5 2. Nf3 *\n' >"$work/study.pgn"

start_tarnel "$work" "$work/study.pgn"
FRAME=$(wait_window Tarnel)
wait_board
expect_board 5 +e4 +e5 +f3
wait_for 10 grep -q '^ucinewgame' "$work/received.txt" || fail "Stockfish was not started"
play b8c6
expect_board 5 +c6 -b8
grep -q '^go' "$work/received.txt" && fail "the engine was asked to move in a game looked at"

choose_menu_item "$FRAME" "$MENU_GAME_X" "$(item_y 3)"  # Game > Play White
play f1b5
wait_for 10 grep -q '^go' "$work/received.txt" || fail "Play White did not start a game against the engine"
wait_for 10 grep -q '^bestmove' "$work/answered.txt" || fail "Stockfish did not answer"
# A new game of the moves up to the position shown, where White played 3. Bb5: the engine
# is given them all, with the move made since.
grep '^position' "$work/received.txt" | tail -n1 |
  grep -qx 'position startpos moves e2e4 e7e5 g1f3 b8c6 f1b5' ||
  fail "the engine did not play from the position shown: $(grep '^position' "$work/received.txt" | tail -n1)"
press "$FRAME" ctrl+q
answer d
wait_exit 5
grep -q '1\. e4 e5 2\. Nf3 \*' "$work/study.pgn" || fail "the study was changed"
echo "looking test passed"
