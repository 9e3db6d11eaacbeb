#!/usr/bin/env bash
# A 3 + 2 game whose engine is killed: the clocks stop and the user is told; the engine
# chosen again in the Engine menu goes on with the game on the clocks, not a time a move,
# and the clock of the side to move runs again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_stockfish_session
write_config "{ \"BoardPanel\": { \"EnginePath\": \"$work/engine\" }, \"Play\": { \"Kind\": \"clock\", \"White\": \"180+2\", \"Black\": \"180+2\" } }"
log=$HOME/.local/state/tarnel/logs/tarnel.txt

# The engine's processes: the recording script and Stockfish under it (the engines the first
# start looks for may still be asked at the same time).
engine_pids() {
  local script
  script=$(pgrep -P "$TARNEL_PID" -f "$work/engine\$" | head -n1)
  [ -n "$script" ] && echo "$script" && pgrep -P "$script" -x stockfish
}

open_board "$work"
wait_for 10 grep -q '^ucinewgame' "$work/received.txt" || fail "Stockfish was not started"
play e2e4
wait_for 30 bash -c "[ \$(grep -c '^bestmove' '$work/answered.txt') -ge 1 ]" || fail "no answer to e4"

engine=$(engine_pids)
[ "$(echo "$engine" | wc -l)" -eq 2 ] || fail "no engine process"
kill -9 $engine
wait_for 10 grep -q 'has ended; you move both sides' "$log" || fail "the engine's end was not told: $(tail -n 4 "$log")"

# White's clock stands at the bottom left of the board while it is White's move.
bottom="${BOARD_X}x56+0+$((BOARD_Y + 8 * SQUARE - 56))"
choose_menu_item "$FRAME" "$MENU_ENGINE_X" "$(item_y 4)"  # Engine > the engine, again
wait_for 10 bash -c "[ \$(grep -c '^ucinewgame' '$work/received.txt') -ge 2 ]" ||
  fail "the engine was not started again"
screenshot restarted
wait_region restarted running "$bottom" differs 5 || fail "White's clock does not run again"

play d2d4
wait_for 30 bash -c "[ \$(grep -c '^bestmove' '$work/answered.txt') -ge 2 ]" || fail "no answer to d4"
last_go=$(grep '^go ' "$work/received.txt" | tail -n1)
[[ $last_go =~ ^go\ wtime\ [0-9]+\ btime\ [0-9]+\ winc\ 2000\ binc\ 2000$ ]] ||
  fail "the engine started again was not given the clocks: $last_go"
echo "engine restart test passed"
