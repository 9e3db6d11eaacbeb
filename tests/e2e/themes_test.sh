#!/usr/bin/env bash
# The Pieces menu lists the piece sheets of the data roots, the user's own first. A file
# there that is no sheet is refused with a message and the board keeps its pieces; another
# theme chosen from the menu redraws the pieces and leaves the squares as they were, and is
# there again at the next start.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"


start_xvfb
new_home
mkdir -p "$HOME/.local/share/tarnel/pieces"
echo "not a picture" >"$HOME/.local/share/tarnel/pieces/broken.png"
open_board "$(new_workdir work)"
wait_still before
board_area="$((8 * SQUARE))x$((8 * SQUARE))+$BOARD_X+$BOARD_Y"
read -r kx ky < <(square_origin e1)
king_area="${SQUARE}x$SQUARE+$kx+$ky"

choose_menu_item "$FRAME" "$MENU_PIECES_X" "$(item_y 1)"
box=$(wait_window "Theme not loaded" 5)
wait_still refusal
grep -q "$HOME/.local/share/tarnel/pieces/broken.png\": it is not a PNG image" "$HOME/.local/state/tarnel/logs/tarnel.txt" ||
  fail "the log does not tell why broken.png was refused"
press "$box" Return
wait_window_gone "Theme not loaded"
wait_still refused
[ "$(pixels_differing before refused "$board_area")" -eq 0 ] || fail "the refused theme changed the board"

# The assets hold four piece sheets, one of them the sheet the board starts with.
king_changed() {  # king_changed SHOT
  [ "$(pixels_differing before "$1" "$king_area")" -gt $((SQUARE * SQUARE / 20)) ]
}
# The theme chosen is the one the next start shows.
expect_theme_after_restart() {  # expect_theme_after_restart SHOT
  press "$FRAME" ctrl+q
  wait_exit
  open_board "$(new_workdir work2)"
  wait_still restarted
  [ "$(pixels_differing "$1" restarted "$king_area")" -eq 0 ] ||
    fail "the piece theme chosen is not the one shown after a restart"
}

for item in 2 3; do
  choose_menu_item "$FRAME" "$MENU_PIECES_X" "$(item_y "$item")"
  for ((n = 0; n < 12; n++)); do
    screenshot "theme$item"
    if king_changed "theme$item"; then
      colour_near "theme$item" $((kx + 2)) $((ky + 2)) "$DARK_RGB" 4 ||
        fail "the square under the king changed with the piece theme"
      expect_theme_after_restart "theme$item"
      echo "themes test passed"
      exit 0
    fi
    sleep 0.25
  done
done
fail "no other piece theme showed on the board"
