#!/usr/bin/env bash
# King and pawn from Debian's Gaviota tables, chosen in an earlier run: the tablebase pane
# under the board gives every move's result, the best first (the pawn's promotion to a
# queen: a king's move loses the pawn, a rook mates later); a click on that row plays it,
# the pane then gives Black's moves, and a step back brings the first list back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

TABLES=/usr/share/gaviotatb/gtb4
[ -f "$TABLES/kpk.gtb.cp4" ] || fail "$TABLES is missing: scripts/install-deps installs gaviotatb"
new_session
write_config "{\"Tablebases\": {\"Gaviota\": \"$TABLES\"}}"
start_tarnel "$work" --fen "8/4P3/5k2/8/8/8/8/K7 w - - 0 1"
FRAME=$(wait_window Tarnel)
wait_board

# Under the board and its file letters: the pane's heading, then its rows.
board_bottom=$((BOARD_Y + 8 * SQUARE))
rows="200x60+$BOARD_X+$((board_bottom + 64))"
screenshot start
[ "$(pixels_differing start start "$rows")" -eq 0 ] || fail "the screenshot cannot be read"
xdotool mousemove "$((BOARD_X + 20))" "$((board_bottom + 75))" click 1
expect_board 10 +e8 -e7
wait_region start answered "$rows" differs 10 || fail "the tablebase pane did not follow the move"
# The keys step through the game again, not through the pane's rows.
press "$FRAME" Left
expect_board 10 +e7 -e8
wait_region start back "$rows" same 10 || fail "the tablebase pane did not follow the step back"
window_shown Tarnel || fail "the window is gone"
echo "tablebase test passed"
