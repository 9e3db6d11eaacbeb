#!/usr/bin/env bash
# The marks a player reads the board by, in the real window: the last move's squares, the
# dots of a held knight, the View menu's coordinates; and the board with its default pieces
# at squares of 24, 64 and 150 pixels (screenshots squares_24, squares_64, squares_150).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

E2E_SCREEN=1700x1400x24  # room for squares of 150 pixels
new_session
open_board "$work"

play e2e4
read -r x y < <(square_centre e2)
expect_colour "$x" "$y" "$LAST_LIGHT_RGB" 6 "e2 as a square of the last move"
read -r x y < <(square_centre e3)
expect_colour "$x" "$y" "$DARK_RGB" 6 "e3, off the last move"

# Black's knight held over the board: a dot on each square it may go to.
read -r x1 y1 < <(square_centre g8)
read -r x2 y2 < <(square_centre d4)
xdotool mousemove "$x1" "$y1" sleep 0.05 mousedown 1 sleep 0.05 mousemove "$x2" "$y2" sleep 0.2
dot=$(blend 10,40,15,200 "$DARK_RGB")
for square in f6 h6; do
  read -r x y < <(square_centre "$square")
  expect_colour "$x" "$y" "$dot" 8 "the dot on $square"
done
read -r x y < <(square_centre g6)
expect_colour "$x" "$y" "$LIGHT_RGB" 6 "g6, out of the knight's reach"
screenshot knight_held
read -r x y < <(square_centre f6)
xdotool mousemove "$x" "$y" sleep 0.05 mouseup 1 sleep 0.1
expect_board 5 +f6 -g8

# View > Coordinates takes the labels away and back; the rank 8 label stands left of a8.
read -r ax ay < <(square_origin a8)
label="12x$SQUARE+$((ax - 14))+$ay"
screenshot labelled
choose_menu_item "$FRAME" "$MENU_VIEW_X" 12  # View > Coordinates
wait_region labelled unlabelled "$label" differs || fail "the coordinates did not go"
[ "$(convert "$(shot_file unlabelled)" -crop "$label" +repage -format '%[fx:standard_deviation<0.01]' info:)" = 1 ] ||
  fail "the margin left of a8 still shows something without coordinates"
choose_menu_item "$FRAME" "$MENU_VIEW_X" 12  # View > Coordinates
wait_region labelled relabelled "$label" same || fail "the coordinates did not come back"

# The board at the sizes players use, each reached by resizing the window twice: once to
# a first guess and then by the difference the board shows.
for want in 24 64 150; do
  height=$((8 * want + 80))
  for _ in 1 2; do
    xdotool windowsize "$FRAME" $((8 * want + 420)) "$height"  # the move list takes 220
    wait_still resized
    wait_board
    height=$((height + 8 * (want - SQUARE)))
  done
  ((SQUARE == want)) || fail "the board shows squares of $SQUARE pixels, not $want"
  screenshot "squares_$want"
  expect_board 5 +e4 +f6 -e2 -g8
done
echo "board marks test passed"
