#!/usr/bin/env bash
# Nothing unsaved is dropped unasked: New game with… and New Chess960 game… ask "Save the
# current game?" before they replace a game with moves (Cancel keeps it, Discard drops it);
# Resign asks before it ends the game; Engine > Engines… > Remove asks before it removes an
# engine kept with its values.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

# Chooses "no clock" in Game > New game with… (its title holds an ellipsis, which
# leaves it without the WM_NAME a search by name reads: it is found by its program).
new_game_with() {
  press "$FRAME" ctrl+shift+n
  local dialog=""
  for ((n = 0; n < 100; n++)); do
    dialog=$(xdotool search --onlyvisible --pid "$TARNEL_PID" 2>/dev/null | grep -vx "$FRAME" | head -n1 || true)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || fail "New game with… did not open"
  press "$dialog" End Up Return  # the engine's time per move, no clock
  wait_for 10 bash -c "! xdotool search --onlyvisible --pid $TARNEL_PID | grep -qx $dialog" ||
    fail "New game with… did not close"
}

new_session
config=$HOME/.config/tarnel/config.json
open_board "$work"

play e2e4
expect_board 5 +e4 -e2
new_game_with
answer c  # Cancel: the game stays
expect_board 5 +e4 -e2
new_game_with
answer d  # Discard
expect_board 5 +e2 -e4

new_chess960() {  # new_chess960 NUMBER: Game > New Chess960 game…, the menu's seventh item
  choose_menu_item "$FRAME" "$MENU_GAME_X" "$(item_y 7)"
  local dialog
  dialog=$(wait_window "New Chess960 game" 10)
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 20 "$1"
  xdotool key Return
  wait_window_gone "New Chess960 game"
}
play d2d4
expect_board 5 +d4 -d2
new_chess960 3
answer c
expect_board 5 +d4 -d2
new_chess960 3  # BQNNRKRB
answer d
expect_board 5 +d2 -d4
screenshot chess960

# Resign, the eleventh item of the Game menu: Cancel goes on with the game, Resign ends it.
play b2b3
expect_board 5 +b3 -b2
choose_menu_item "$FRAME" "$MENU_GAME_X" "$(item_y 11)"
answer c
play b7b6  # the game goes on
expect_board 5 +b6 -b7
choose_menu_item "$FRAME" "$MENU_GAME_X" "$(item_y 11)"
answer r
ended=$(wait_window Info 10)  # "White resigned"
press "$ended" Return
wait_window_gone Info
play c2c3  # refused once the game has ended
expect_board 5 +c2 -c3

# Engine > Engines…, the third item: Remove asks, Cancel keeps the engine.
choose_menu_item "$FRAME" "$MENU_ENGINE_X" "$(item_y 3)"
engines=$(wait_window Engines 10)
press "$engines" Home
press "$engines" alt+r
answer c
press "$engines" alt+r
answer r
screenshot removed
press "$engines" Escape
wait_window_gone Engines 10
wait_for 5 bash -c "! grep -q '\"Stockfish\"' '$config'" || fail "the engine was not removed: $(cat "$config")"
echo "commands ask test passed"
