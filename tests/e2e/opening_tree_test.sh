#!/usr/bin/env bash
# A file of 501 games opened from the command line under a window manager: the opening tree
# under the board lists the moves of its games for the position shown and follows the board,
# a move played and a step back; a click on its first row (1. e4, the most played) plays
# that move on the board.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"
command -v openbox >/dev/null || fail "openbox is not installed"
new_session
openbox >/dev/null 2>&1 &  # ends with the X server
cp "$TARNEL_SOURCE_DIR/tests/tools/database/fixtures/corpus.pgn" "$work/corpus.pgn"
start_tarnel "$work" "$work/corpus.pgn"
FRAME=$(wait_window Tarnel)
wait_window "$work/corpus.pgn" 30 >/dev/null  # the game list, all of the file read
xdotool windowactivate --sync "$FRAME"
wait_board
eval "$(xdotool getwindowgeometry --shell "$FRAME")"
# The tree's rows: the pane stands between the board's file letters and the status line.
board_bottom=$((BOARD_Y + 8 * SQUARE))
tree_top=$((board_bottom + 24))
tree="300x$((Y + HEIGHT - 40 - tree_top))+$BOARD_X+$tree_top"
# ink_of SHOT REGION: the share of dark pixels there.
ink_of() {
  convert "$(shot_file "$1")" -crop "$2" +repage -colorspace gray -threshold 50% -negate \
    -format '%[fx:mean]' info:
}
# The rows come once the games' main lines are read, on a thread: below the pane's heading
# and the list's column headings.
rows="300x40+$BOARD_X+$((tree_top + 50))"
for ((n = 0; n < 80; n++)); do
  screenshot start
  awk "BEGIN { exit !($(ink_of start "$rows") > 0.02) }" && break
  sleep 0.25
done
awk "BEGIN { exit !($(ink_of start "$rows") > 0.02) }" || fail "no opening tree under the board"

play d2d4
expect_board 10 +d4 -d2
wait_region start after_d4 "$tree" differs 10 || fail "the tree did not follow the move"
press "$FRAME" Left
expect_board 10 +d2 -d4
wait_region start back "$tree" same 10 || fail "the tree did not follow the step back"

# The first row, 1. e4: under the pane's heading and the list's column headings.
read -r row_x row_y < <(convert "$(shot_file start)" -crop "$tree" +repage -colorspace gray \
  -threshold 50% -negate -format '%@\n' info: | sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1 \2/')
xdotool mousemove "$((BOARD_X + row_x + 20))" "$((tree_top + row_y + 58))" click 1
expect_board 10 +e4 -e2
wait_region start after_e4 "$tree" differs 10 || fail "the tree did not follow the move clicked"
window_shown Tarnel || fail "the window is gone"
echo "opening tree test passed"
