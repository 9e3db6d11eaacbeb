#!/usr/bin/env bash
# A game reaches the window the ways a desktop offers: the desktop entry's "Open With"
# (gio launch of the installed entry on a .pgn), a .pgn or a FEN text dragged from another
# program and dropped on the board, and File > Open Recent, kept across a restart. The
# window's title names what is shown and marks changes not saved.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

require_program /usr/bin/gio
require_program /usr/bin/python3
require_program /usr/bin/update-desktop-database

new_session
games=$(new_dir games)
printf '[Event "WCh"]\n[White "Carlsen"]\n[Black "Nepomniachtchi"]\n[Result "*"]\n\n1. e4 e5 *\n' \
  >"$games/wch21.pgn"
printf '[Event "Club"]\n[White "Ann"]\n[Black "Bob"]\n[Result "*"]\n\n1. d4 *\n' >"$games/club.pgn"

title_is() { [ "$(main_title "$FRAME")" = "$1" ]; }
expect_title() {  # expect_title TITLE
  wait_for 10 title_is "$1" ||
    fail "the title is \"$(main_title "$FRAME")\", not \"$1\""
}

# The installed desktop entry is offered for PGN files and opens one in tarnel.
prefix=$(new_dir prefix)
cmake --install "$(dirname "$TARNEL_BIN")" --prefix "$prefix" >/dev/null
# As the package's trigger does when it is installed.
update-desktop-database "$prefix/share/applications"
# The desktop offers an entry only when its program is on PATH.
export XDG_DATA_DIRS=$prefix/share:/usr/share PATH=$prefix/bin:$PATH
for type in application/x-chess-pgn application/vnd.chess-pgn; do
  offered=$(gio mime "$type")
  grep -q "tarnel.desktop" <<<"$offered" || fail "tarnel is not offered for $type: $offered"
done
(cd "$work" && exec gio launch "$prefix/share/applications/tarnel.desktop" \
  "$games/wch21.pgn") >"$E2E_OUTPUT_DIR/launched.txt" 2>&1 &
wait_for 20 main_window || fail "gio launch opened no window"
FRAME=$(main_window)
TARNEL_PID=$(xdotool getwindowpid "$FRAME")
expect_title "Carlsen – Nepomniachtchi — wch21.pgn — Tarnel"
wait_board
expect_board 5 +e4 +e5
press "$FRAME" ctrl+q
wait_exit

# A new game, then moves: the title marks them.
start_tarnel "$work"
FRAME=$(wait_window Tarnel)
wait_board
expect_title "New game — Tarnel"
play d2d4
expect_title "*New game — Tarnel"

# A .pgn dragged from a GTK program and dropped on the board opens as File > Open would,
# asking first about the moves not saved.
drag_onto_board() {  # drag_onto_board file PATH | text TEXT
  /usr/bin/python3 "$TARNEL_SOURCE_DIR/tests/e2e/drag_source.py" "$1" "$2" &
  local source_pid=$! source sx sy sw sh bx by
  source=$(wait_window "Drag source" 10)
  read -r sx sy sw sh < <(window_geometry "$source")
  read -r bx by < <(square_centre e4)
  xdotool mousemove $((sx + sw / 2)) $((sy + sh / 2)) mousedown 1
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((sx + sw / 2 + (bx - sx - sw / 2) * step / 10)) \
      $((sy + sh / 2 + (by - sy - sh / 2) * step / 10))
    sleep 0.05  # the drag protocol is driven by the pointer's motion
  done
  xdotool mousemove "$bx" "$by" mouseup 1
  wait_for 10 bash -c "! kill -0 $source_pid" || fail "the drag did not end"
  wait "$source_pid" || fail "the drag source failed"
}
drag_onto_board file "$games/wch21.pgn"
answer d  # Discard the moves not saved
expect_title "Carlsen – Nepomniachtchi — wch21.pgn — Tarnel"
expect_board 5 +e4 +e5 -d4
screenshot dropped_file

# Moves, then Save As: the title names the new file, unmarked.
play g1f3
expect_title "*Carlsen – Nepomniachtchi — wch21.pgn — Tarnel"
save_as "$games/saved.pgn"
expect_title "Carlsen – Nepomniachtchi — saved.pgn — Tarnel"

# A FEN text dropped sets up its position, as Paste does.
drag_onto_board text "8/8/8/4k3/8/8/8/4K2R w K - 0 1"
expect_board 5 +h1 +e1 -e2 -e4
expect_title "New game — Tarnel"

# File > Open Recent lists the files opened and saved, the latest first, after a restart too;
# its items are reached by their access keys.
press "$FRAME" ctrl+q
wait_exit
grep -q "saved.pgn" "$HOME/.config/tarnel/config.json" || fail "the recent files were not kept"
start_tarnel "$work"
FRAME=$(wait_window Tarnel)
wait_board
press "$FRAME" alt+f r 2  # the second: wch21.pgn, opened before saved.pgn was written
expect_title "Carlsen – Nepomniachtchi — wch21.pgn — Tarnel"
press "$FRAME" alt+f r 2  # now saved.pgn is the second
expect_title "Carlsen – Nepomniachtchi — saved.pgn — Tarnel"
expect_board 5 +f3 +e4 +e5
press "$FRAME" ctrl+q
wait_exit
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS"
echo "open from desktop test passed"
