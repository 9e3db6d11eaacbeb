#!/usr/bin/env bash
# A right click marks a square in translucent green and a right drag draws a translucent
# green arrow; both belong to the position: a left click leaves them, a move hides them, a
# step back shows them again, and a second right click takes the square's mark away.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
open_board "$work"

click_square 3 d4
drag 3 c2 c5
green=$(blend "$GREEN_SQUARE_MARK" "$DARK_RGB")
read -r hx hy < <(square_origin d4)
expect_colour $((hx + 3)) $((hy + 3)) "$green" 12 "the mark on d4"
read -r ax ay < <(square_centre c4)
expect_colour "$ax" "$ay" "$(blend "$GREEN_ARROW_MARK" "$LIGHT_RGB")" 12 "the arrow over c4"
read -r px py < <(square_centre c2)
expect_colour "$px" "$((py - SQUARE / 4))" "$(blend "$GREEN_ARROW_MARK" 255,255,255)" 40 \
  "the pawn's white under the arrow on c2"
screenshot marks

click_square 1 a3
expect_colour $((hx + 3)) $((hy + 3)) "$green" 12 "d4 after a left click"
play e2e4
expect_colour $((hx + 3)) $((hy + 3)) "$DARK_RGB" 6 "d4 in the next position"
expect_colour "$ax" "$ay" "$LIGHT_RGB" 6 "c4 in the next position"
xdotool mousemove 5 5
press "$FRAME" Left
expect_colour $((hx + 3)) $((hy + 3)) "$green" 12 "d4 back in its position"
click_square 3 d4
expect_colour $((hx + 3)) $((hy + 3)) "$DARK_RGB" 6 "d4 after a second right click"
expect_colour "$ax" "$ay" "$(blend "$GREEN_ARROW_MARK" "$LIGHT_RGB")" 12 "the arrow, kept"
echo "marks test passed"
