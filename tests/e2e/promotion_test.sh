#!/usr/bin/env bash
# A white pawn's move to the last rank waits for its piece: the picker shows on its file
# while the pawn stays where it was; a press elsewhere or Escape takes the picker away and
# plays nothing; a click on the picker's second square makes a knight, which then moves as
# one (g8 to f6, where no other piece could go from g8).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
open_board "$work"

# 1. h4 g5 2. hxg5 h6 3. gxh6 a6 4. h7 a5, then hxg8 (the knight on g8 stays until then)
play h2h4 g7g5 h4g5 h7h6 g5h6 a7a6 h6h7 a6a5 h7g8
expect_board 5 +h7 +g8 +g7 +g6 +g5
screenshot picker
read -r x y < <(square_origin g6)
read -r r g b < <(rgb_at "$(shot_file picker)" $((x + 2)) $((y + 2)))
((r > 240 && g > 240 && b > 240)) || fail "the picker's squares are not white ($r $g $b)"

play a5a4  # its press takes the picker away; the drag moves nothing
expect_board 5 +h7 +g8 -g7 -g6 -g5 +a5 -a4
play h7g8
expect_board 5 +g7 +g6 +g5
press "$FRAME" Escape
expect_board 5 +h7 +g8 -g7 -g6 -g5

play h7g8
expect_board 5 +g7 +g6 +g5
click_square 1 g7
expect_board 5 -h7 -g7 -g6 -g5 +g8
play a5a4 g8f6
expect_board 5 +a4 -g8 +f6
screenshot promoted
echo "promotion test passed"
