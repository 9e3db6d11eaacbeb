#!/usr/bin/env bash
# What a screen reader hears, read through AT-SPI as Orca reads it, under openbox: the board
# is named with the last move in words and tells the side to move and where every piece
# stands, the move list tells its moves and the status line its sentence; a move played is
# announced as the board's new name; with View > Moves spoken in words off the move is told
# in SAN. The accessibility bus runs on a session bus of the test's own.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null ||
    { echo "FAIL: dbus-run-session is not installed (scripts/install-deps)" >&2; exit 1; }
  E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

require_program /usr/bin/python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"
unset NO_AT_BRIDGE  # GTK hands its accessible objects on to the bus unless told not to
READER="/usr/bin/python3 $TARNEL_SOURCE_DIR/tests/e2e/accessible_tree.py"
TREE=$E2E_OUTPUT_DIR/tree.txt

# Whether the tree holds an object of ROLE whose name is NAME and whose text holds TEXT.
tree_has() {  # tree_has ROLE NAME TEXT
  $READER tree tarnel >"$TREE" 2>/dev/null || return 1
  awk -F'\t' -v role="$1" -v name="$2" -v text="$3" \
    '{ sub(/^ */, "", $1) } $1 == role && $2 == name && index($3, text) { found = 1 }
     END { exit !found }' "$TREE"
}

expect_told() {  # expect_told ROLE NAME TEXT
  wait_for 10 tree_has "$1" "$2" "$3" ||
    fail "no $1 named \"$2\" telling \"$3\" (see $TREE)"
}

new_session
open_board "$work"
expect_told panel "Chess board" "White to move. White: king on e1, queen on d1, rooks on a1 and h1"
expect_told "status bar" Status "White to move."
expect_told list Moves ""

names=$E2E_OUTPUT_DIR/names.txt
$READER names >"$names" 2>/dev/null &
listener=$!
trap 'kill $listener 2>/dev/null || true; e2e_cleanup' EXIT
wait_for 10 grep -q listening "$names" || fail "the listener did not start"

play e2e4
expect_told panel "Chess board: White pawn moves from e2 to e4" \
  "Black to move. White: king on e1, queen on d1, rooks on a1 and h1, bishops on c1 and f1, knights on b1 and g1, pawns on a2, b2, c2, d2, e4, f2, g2 and h2."
expect_told list Moves "1. e4"
expect_told "status bar" Status "Last move: 1. e4."
wait_for 10 grep -qx $'panel\tChess board: White pawn moves from e2 to e4' "$names" ||
  fail "the move was not announced (see $names)"

choose_menu_item "$FRAME" "$MENU_VIEW_X" "$(item_y 9)"  # View > Moves spoken in words, off
expect_told panel "Chess board: e4" "Black to move."
echo "the screen reader hears the board, the moves and the status line"
