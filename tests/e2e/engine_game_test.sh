#!/usr/bin/env bash
# A game against Stockfish through the real window: during a five-second search the window
# repaints a resize and opens a menu at once; take back and new game during a search drop
# its answer; playing Black lets the engine move first on a turned board; the choices are
# there again after a restart; closing during a search leaves no engine process.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_stockfish_session
write_config '{ "Kept": { "Mine": "yes" }, "BoardPanel": { "EngineMoveTime": "5000" } }'

ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }
answers() { grep -c '^bestmove' "$work/answered.txt" || true; }
# Stockfish as the program's engine runs under the engine script, a child of the program.
engine_pid() {
  local script
  script=$(pgrep -P "$TARNEL_PID" | head -n1)
  [ -n "$script" ] && pgrep -P "$script" -x stockfish
}

# Takes screenshots NAME until the top rank looks unlike the start's, for at most 20 seconds.
wait_turned() {  # wait_turned NAME
  for ((n = 0; n < 80; n++)); do
    screenshot "$1"
    [ "$(pixels_differing start "$1" "$((SQUARE * 8))x$SQUARE+$BOARD_X+$BOARD_Y")" -gt 100 ] && return 0
    sleep 0.25
  done
  return 1
}

open_board "$work"
wait_for 10 grep -q '^ucinewgame' "$work/received.txt" || fail "the engine was not started"
# Waits until the board is repainted at the small size that 670 x 340 gives.
wait_small_board() {
  for ((n = 0; n < 40; n++)); do
    wait_board
    ((SQUARE < 40)) && return 0
    sleep 0.05
  done
  fail "the window did not take its small size"
}

xdotool windowsize "$FRAME" 670 340  # small squares, which the resize below makes larger
wait_small_board
screenshot start

# A resize and a menu during the search are served at once.
play e2e4
wait_for 5 grep -q '^go movetime 5000' "$work/received.txt" || fail "no five-second search"
searching=$(date +%s%N)
xdotool windowsize "$FRAME" 860 520
for ((n = 0; n < 40; n++)); do
  screenshot resized
  locate_board resized 2>/dev/null && ((SQUARE > 40)) && break
  sleep 0.05
done
((SQUARE > 40)) || fail "the resize was not repainted during the search"
echo "resize repainted within $(ms_since "$searching") ms of the search's start (screenshots included)"
menu_asked=$(date +%s%N)
click "$FRAME" "$MENU_GAME_X" 12
wait_for 3 bash -c "xdotool search --onlyvisible --name '^tarnel\$' | grep -vx $FRAME" ||
  fail "the Game menu did not open during the search"
echo "menu shown $(ms_since "$menu_asked") ms after the click"
xdotool key Escape
[ "$(answers)" -eq 0 ] || fail "the search ended before the window was tried"
xdotool windowsize "$FRAME" 670 340
wait_small_board
wait_for 30 bash -c "[ \$(grep -c '^bestmove' '$work/answered.txt') -ge 1 ]" || fail "no answer"

# Take back during a search: the answer is dropped.
press "$FRAME" ctrl+z ctrl+z
expect_board 5 +e2 -e4 +e7 +d7 +c7 +g8 +b8
play d2d4
wait_for 5 bash -c "[ \$(grep -c '^go' '$work/received.txt') -ge 2 ]" || fail "no second search"
press "$FRAME" ctrl+z
wait_for 5 bash -c "[ \$(grep -c '^stop' '$work/received.txt') -ge 1 ]" || fail "no stop"
expect_board 5 +d2 -d4
wait_for 5 bash -c "[ \$(grep -c '^bestmove' '$work/answered.txt') -ge 2 ]" || fail "no answer to stop"
wait_still taken_back
[ "$(pixels_differing start taken_back "${SQUARE}x$((SQUARE * 2))+$BOARD_X+$BOARD_Y")" -eq 0 ] ||
  fail "the dropped answer was played"

# New game during a search.
play c2c4
wait_for 5 bash -c "[ \$(grep -c '^go' '$work/received.txt') -ge 3 ]" || fail "no third search"
press "$FRAME" ctrl+n
answer d  # Discard the moves played
wait_for 5 bash -c "[ \$(grep -c '^ucinewgame' '$work/received.txt') -ge 2 ]" ||
  fail "the engine was not told of the new game"
expect_board 5 +c2 -c4
wait_region start new_game "$((SQUARE * 8))x$((SQUARE * 8))+$BOARD_X+$BOARD_Y" same 20 ||
  fail "the new game does not show the start position"

# Play Black with short searches: the engine moves first, the board is turned.
choose_menu_item "$FRAME" "$MENU_ENGINE_X" "$(item_y 6)"
wait_for 5 grep -q '"EngineMoveTime": "100"' "$HOME/.config/tarnel/config.json" || fail "move time not kept"
goes=$(grep -c '^go' "$work/received.txt")
choose_menu_item "$FRAME" "$MENU_GAME_X" 88
wait_for 5 bash -c "[ \$(grep -c '^go movetime 100' '$work/received.txt') -ge 1 ]" ||
  fail "the engine did not move first for White"
# Turned: White's back rank is shown at the top, where Black's was.
wait_turned black || fail "the board was not turned"
grep -q '"UserColor": "black"' "$HOME/.config/tarnel/config.json" || fail "the colour was not kept"
grep -q '"Mine": "yes"' "$HOME/.config/tarnel/config.json" || fail "the user's own block was lost"

# The choices are there again after a restart.
engine=$(engine_pid)
press "$FRAME" ctrl+q
answer d
wait_exit 5
kill -0 "$engine" 2>/dev/null && fail "an engine process was left behind"
rm -f "$work/received.txt"
open_board "$work"
wait_for 10 grep -q '^go movetime 100' "$work/received.txt" ||
  fail "after the restart the engine did not play White with the kept move time"
wait_turned restarted || fail "the board is not turned after the restart"

# Closing during a search ends the engine.
choose_menu_item "$FRAME" "$MENU_ENGINE_X" "$(item_y 11)"
choose_menu_item "$FRAME" "$MENU_GAME_X" 63
play e2e4
wait_for 5 grep -q '^go movetime 10000' "$work/received.txt" || fail "no ten-second search"
engine=$(engine_pid)
[ -n "$engine" ] || fail "no engine process during the search"
press "$FRAME" ctrl+q
answer d
wait_exit 5
wait_for 3 bash -c "! kill -0 $engine" || fail "the engine process was left behind"
echo "engine game test passed"
