#!/usr/bin/env bash
# A right click highlights a square in red and a right drag draws an orange arrow; the next
# left click clears both.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

start_xvfb
new_home
open_board "$(new_workdir work)"

click_square 3 d4
drag 3 c2 c5
# The highlight is a translucent red over the dark square d4.
red=$(blend "$HIGHLIGHT_MARK" "$DARK_RGB")
read -r hx hy < <(square_origin d4)
expect_colour $((hx + 3)) $((hy + 3)) "$red" 12 "highlight on d4"
read -r ax ay < <(square_centre c4)
expect_colour "$ax" "$ay" 255,168,0 12 "arrow over c4"
screenshot marks

click_square 1 a3
expect_colour $((hx + 3)) $((hy + 3)) "$DARK_RGB" 6 "d4 after the left click"
expect_colour "$ax" "$ay" "$LIGHT_RGB" 6 "c4 after the left click"
echo "marks test passed"
