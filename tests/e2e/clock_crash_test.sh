#!/usr/bin/env bash
# A game on a clock survives a crash: after kill -9 in a 3 + 2 game against Stockfish, the
# next start offers it back (the game set up on the kept clock at the start does not clear
# it first), and the restored game goes on with the clocks as its moves noted them.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_stockfish_session player
write_config "{ \"BoardPanel\": { \"EnginePath\": \"$work/player\", \"EngineMoveTime\": \"100\" }, \"Play\": { \"Kind\": \"clock\", \"White\": \"180+2\", \"Black\": \"180+2\" } }"
kept=$HOME/.local/state/tarnel/recovery.pgn
bestmoves() { grep -c '^bestmove' "$work/answered.txt" 2>/dev/null || true; }

open_board "$work"
wait_for 20 grep -q '^ucinewgame' "$work/received.txt" || fail "Stockfish was not started"
play e2e4
wait_for 60 bash -c "[ \$(grep -c '^bestmove' '$work/answered.txt' 2>/dev/null) -ge 1 ]" ||
  fail "no answer to e4"
wait_for 10 grep -q '%clk' "$kept" || fail "the clock game is not kept with its clocks"
grep -qF '[TimeControl "180+2"]' "$kept" || fail "the kept game has no TimeControl tag"
cp "$kept" "$E2E_OUTPUT_DIR/kept.pgn"
kill -9 "$TARNEL_PID"
wait_exit 5

: >"$work/received.txt"
open_board "$work"
answer r  # Restore
wait_for 20 grep -q '^ucinewgame' "$work/received.txt" || fail "Stockfish was not started again"
grep -q '%clk' "$kept" 2>/dev/null || fail "the restored game is no longer kept"
answered=$(bestmoves)
play d2d4
wait_for 60 bash -c "[ \$(grep -c '^bestmove' '$work/answered.txt') -gt $answered ]" ||
  fail "no answer after the restore"
go=$(grep '^go ' "$work/received.txt" | tail -n1)
# White had 3 min + 2 s less what e4 took; both clocks run on from what the record noted.
[[ $go =~ ^go\ wtime\ ([0-9]+)\ btime\ ([0-9]+)\ winc\ 2000\ binc\ 2000 ]] ||
  fail "the restored game is not searched on its clocks: $go"
((BASH_REMATCH[1] > 120000 && BASH_REMATCH[1] <= 184000 && BASH_REMATCH[2] > 120000 &&
  BASH_REMATCH[2] <= 182000)) || fail "the clocks do not stand as the record noted: $go"
echo "clock crash test passed"
