#!/usr/bin/env bash
# A position set up in the editor by hand: pieces dragged from the palette, within the board
# and off it, one taken away by a right click; refused while Black has no king, with its
# sentence; corrected, then played as White against Stockfish from that position.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_stockfish_session
write_config "{ \"BoardPanel\": { \"EngineMoveTime\": \"100\", \"EnginePath\": \"$work/engine\" } }"

# The editor's board: squares of 48 pixels from (12, 12) of the dialog, the palette 12
# pixels below the board, a row of white pieces (K Q R B N P) over a row of black ones.
CELL=48 EDGE=12
# Its buttons, as the dialog lays them out at the default font.
CLEAR="458 24" PLAY_WHITE="273 656" COPY_FEN="582 656"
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
# Drags with the left button between two points of the dialog, through the middle.
editor_drag() {  # editor_drag X1 Y1 X2 Y2
  xdotool mousemove --window "$DIALOG" "$1" "$2" sleep 0.05 mousedown 1 sleep 0.05 \
    mousemove --window "$DIALOG" $((($1 + $3) / 2)) $((($2 + $4) / 2)) sleep 0.05 \
    mousemove --window "$DIALOG" "$3" "$4" sleep 0.05 mouseup 1 sleep 0.1
}
place() {  # place LETTER SQUARE
  local x1 y1 x2 y2
  read -r x1 y1 < <(palette_cell "$1")
  read -r x2 y2 < <(editor_square "$2")
  editor_drag "$x1" "$y1" "$x2" "$y2"
}
shift_piece() {  # shift_piece FROM TO
  local x1 y1 x2 y2
  read -r x1 y1 < <(editor_square "$1")
  read -r x2 y2 < <(editor_square "$2")
  editor_drag "$x1" "$y1" "$x2" "$y2"
}

open_board "$work"
# Game > Set up position..., the menu's sixth item.
choose_menu_item "$FRAME" "$MENU_GAME_X" "$(item_y 6)"
DIALOG=$(wait_window "Set up position" 10)
wait_still editor
click "$DIALOG" $CLEAR
place K e1
place R a1
shift_piece a1 a2
place Q d4
read -r x y < <(editor_square d4)
read -r px py < <(palette_cell x)
editor_drag "$x" "$y" $((px + 2 * CELL)) "$py"  # off the board
place N b1
read -r x y < <(editor_square b1)
xdotool mousemove --window "$DIALOG" "$x" "$y" click 3
screenshot no_black_king
click "$DIALOG" $PLAY_WHITE
refusal=$(wait_window "Position refused" 5)
screenshot refused
xdotool windowfocus --sync "$refusal"
xdotool key Return
wait_window_gone "Position refused"
xdotool search --onlyvisible --name '^Set up position$' >/dev/null || fail "a refused position closed the editor"

place k e8
click "$DIALOG" $PLAY_WHITE
wait_window_gone "Set up position"
wait_board
position="4k3/8/8/8/8/8/R7/4K3 w - - 0 1"
play a2a7
wait_for 10 grep -qF "position fen $position moves a2a7" "$work/received.txt" ||
  fail "the engine was not given the move played: $(grep '^position' "$work/received.txt" | tail -n1)"
wait_for 10 bash -c "grep -q '^bestmove' '$work/answered.txt'" || fail "Stockfish did not answer"
answer=$(grep '^bestmove' "$work/answered.txt" | tail -n1 | cut -d' ' -f2 | tr -d '\r')
case "$answer" in e8d8 | e8f8) ;; *) fail "Stockfish answered $answer, which is no move of the black king" ;; esac
screenshot played

# The editor opens on the board's position, and its FEN goes to the clipboard.
choose_menu_item "$FRAME" "$MENU_GAME_X" "$(item_y 6)"
DIALOG=$(wait_window "Set up position" 10)
click "$DIALOG" $COPY_FEN
wait_window_gone "Set up position"
[ "$answer" = e8d8 ] && rank8=3k4 || rank8=5k2
expected="$rank8/R7/8/8/8/8/8/4K3 w - - 2 2"
wait_for 5 bash -c "[ \"\$(xclip -o -selection clipboard)\" = '$expected' ]" ||
  fail "the clipboard holds \"$(xclip -o -selection clipboard)\", not the board's position"
echo "position set up, refused, corrected and played against Stockfish"
