#!/usr/bin/env bash
# With Stockfish as ./engine the engine plays Black: it is told of the new game and not to
# ponder, after e2-e4 it is told the game from the start, its answer appears on the board,
# and it goes on answering move after move, each time told every move played. White's moves come from a second Stockfish, so that they
# are legal whatever Black played.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_stockfish_session
open_board "$work"
wait_for 30 grep -qx ucinewgame "$work/received.txt" || fail "the engine was not told of the new game"
grep -qx "setoption name Ponder value false" "$work/received.txt" || fail "the engine may ponder"

answers() { grep -c '^bestmove' "$work/answered.txt" || true; }

# Plays White's move by dragging and waits for Black's answer on the board; prints it.
play_and_await_answer() {  # play_and_await_answer MOVE
  local before
  before=$(answers)
  play "$1"
  wait_for 15 bash -c "[ \$(grep -c '^bestmove' '$work/answered.txt') -gt $before ]" ||
    fail "no answer from the engine to $1"
  local answer
  answer=$(grep '^bestmove' "$work/answered.txt" | tail -n1 | cut -d' ' -f2)
  expect_board 5 "-${answer:0:2}" "+${answer:2:2}"
  echo "$answer"
}

first=$(play_and_await_answer e2e4)
grep -qx "position startpos moves e2e4" "$work/received.txt" ||
  fail "the engine was not told the game after e2e4"
grep -qx "go movetime 1000" "$work/received.txt" || fail "the search was not bounded"

moves="e2e4 $first"
for ((n = 0; n < 4; n++)); do
  white=$(best_move "$STOCKFISH" "position startpos moves $moves
go depth 6")
  [ -n "$white" ] || fail "no White move for the position after $moves"
  black=$(play_and_await_answer "$white")
  moves="$moves $white $black"
done
screenshot after
grep -qx "position startpos moves ${moves% *}" "$work/received.txt" ||
  fail "the engine was not told the whole game before its last move"
echo "stockfish test passed after $moves"
