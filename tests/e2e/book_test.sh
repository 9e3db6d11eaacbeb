#!/usr/bin/env bash
# The book chosen in an earlier run, Debian's gnuchess book, lists its moves for the start
# position under the board, the heaviest first (1. e4 there); a click on that row plays it,
# the pane then lists the book's answers for Black, and a step back brings the first list back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

BOOK=/usr/share/games/gnuchess/book.bin
[ -f "$BOOK" ] || fail "$BOOK is missing: scripts/install-deps installs gnuchess-book"
new_session
write_config "{\"Book\": {\"File\": \"$BOOK\"}}"
open_board "$work"

# Under the board and its file letters: the book's name, the list's heading, then its rows.
board_bottom=$((BOARD_Y + 8 * SQUARE))
rows="200x60+$BOARD_X+$((board_bottom + 64))"
screenshot start
[ "$(pixels_differing start start "$rows")" -eq 0 ] || fail "the screenshot cannot be read"
xdotool mousemove "$((BOARD_X + 20))" "$((board_bottom + 75))" click 1
expect_board 10 +e4 -e2 +e7 +d7
wait_region start answered "$rows" differs 10 || fail "the book pane did not follow the move"
# The keys step through the game again, not through the book's rows.
press "$FRAME" Left
expect_board 10 +e2 -e4
wait_region start back "$rows" same 10 || fail "the book pane did not follow the step back"
window_shown Tarnel || fail "the window is gone"
echo "book test passed"
