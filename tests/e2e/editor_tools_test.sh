#!/usr/bin/env bash
# The editor's tools on the board's own position after 1. e4, whose FEN names the en passant
# square e3: the editor takes it as the board does. The eraser takes a piece away clicked
# and every piece it is dragged over; a piece chosen in the palette replaces the one of the
# square clicked; the FEN copied shows all of it. Its Chess960 row sets up a starting
# position at random, copied with its castling rights.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
# The editor's board: squares of 48 pixels from (12, 12) of the dialog, the palette 12
# pixels below the board, a row of white pieces (K Q R B N P) over a row of black ones and
# the eraser.
CELL=48 EDGE=12
# The Chess960 row's Random button, as the dialog lays it out at the default font.
RANDOM_960="673 346"
editor_square() {  # editor_square SQUARE -> "X Y" of its centre, in the dialog
  local file=$(($(printf '%d' "'${1:0:1}") - 97)) rank=${1:1:1}
  echo "$((EDGE + file * CELL + CELL / 2)) $((EDGE + (8 - rank) * CELL + CELL / 2))"
}
palette_cell() {  # palette_cell LETTER -> "X Y" of its centre, in the dialog
  local order=KQRBNPkqrbnpx n
  n=${order%%"$1"*}
  n=${#n}
  echo "$((EDGE + (n % 6) * CELL + CELL / 2)) $((EDGE + 8 * CELL + 12 + (n / 6) * CELL + CELL / 2))"
}
editor_click() {  # editor_click X Y
  xdotool mousemove --window "$DIALOG" "$1" "$2" sleep 0.05 click 1 sleep 0.1
}
open_editor() {  # Game > Set up position..., the menu's sixth item
  choose_menu_item "$FRAME" "$MENU_GAME_X" "$(item_y 6)"
  DIALOG=$(wait_window "Set up position" 10)
  wait_still editor
}
copied_fen() {  # Copy FEN in the editor, then what the clipboard holds
  press "$DIALOG" alt+f
  wait_window_gone "Set up position"
  xclip -o -selection clipboard
}

open_board "$work"
play e2e4
expect_board 5 +e4 -e2
open_editor
screenshot opened
fen=$(copied_fen)
[ "$fen" = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1" ] ||
  fail "the editor changed or refused the board's position: $fen"

open_editor
editor_click $(palette_cell x)
editor_click $(editor_square e4)  # the eraser clicked
read -r x1 y1 < <(editor_square a7)
read -r x2 y2 < <(editor_square h7)
xdotool mousemove --window "$DIALOG" "$x1" "$y1" sleep 0.05 mousedown 1 sleep 0.05
for ((x = x1; x <= x2; x += CELL / 2)); do
  xdotool mousemove --window "$DIALOG" "$x" "$y1" sleep 0.03
done
xdotool mouseup 1 sleep 0.1  # the eraser dragged along the seventh rank
editor_click $(palette_cell Q)
editor_click $(editor_square d2)  # a queen in place of the pawn
screenshot edited
fen=$(copied_fen)
[ "$fen" = "rnbqkbnr/8/8/8/8/8/PPPQ1PPP/RNBQKBNR b KQkq - 0 1" ] ||
  fail "the editor's tools left another position: $fen"
open_editor
click "$DIALOG" $RANDOM_960  # Chess960 > Random
screenshot chess960
fen=$(copied_fen)
[[ $fen =~ ^([bnqrk]{8})/pppppppp/8/8/8/8/PPPPPPPP/([BNQRK]{8})\ w\ KQkq\ -\ 0\ 1$ ]] &&
  [ "${BASH_REMATCH[2]}" = "$(tr a-z A-Z <<<"${BASH_REMATCH[1]}")" ] ||
  fail "the editor's Chess960 start is not one: $fen"
echo "editor tools test passed"
