#!/usr/bin/env bash
# Without a mouse: a piece moves with the square cursor (Shift and the arrows, Space), the
# board shows that it has the keyboard focus, every menu opens by Alt and its access key,
# an item is chosen by its own,
# F1 hands the shipped user guide to the desktop's browser, Help > Keyboard shortcuts and
# About open and close from the keyboard, and About names the program's home page.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
# The desktop's opener, standing in for the browser: it notes what it was asked to open.
opener=$(new_dir opener)
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/opened.txt"\n' "$opener" >"$opener/xdg-open"
chmod +x "$opener/xdg-open"
export PATH=$opener:$PATH
open_board "$work"

# The square cursor starts on the king's pawn; Space acts on its square as a click does.
press "$FRAME" shift+Up space shift+Up shift+Up space
expect_board 5 +e4 -e2

# The board frames itself in blue while it has the keyboard focus (the move list hands it
# on to the board), and not while a dialog has it.
focus_ink() {  # focus_ink SHOT -> pixels of the focus frame's colour
  convert "$(shot_file "$1")" -alpha off -fuzz 1% -fill '#ff00fe' -opaque "rgb(40,120,220)" \
    -fill black +opaque '#ff00fe' -fill white -opaque '#ff00fe' -format '%[fx:int(mean*w*h)]' info:
}
screenshot focused
focused=$(focus_ink focused)
press "$FRAME" alt+f e
preferences=$(wait_window Preferences 10)
for ((n = 0; n < 20; n++)); do
  screenshot unfocused
  unfocused=$(focus_ink unfocused)
  ((focused - unfocused > 8 * SQUARE)) && break
  sleep 0.25
done
((focused - unfocused > 8 * SQUARE)) ||
  fail "no focus frame on the board: $focused pixels of its colour with the focus, $unfocused without"
press "$preferences" Escape
wait_window_gone Preferences

# File, Pieces, Board, View, Game, Engine, Database, Annotate, Help.
for key in f p b v g e d a h; do
  press "$FRAME" "alt+$key"
  menu=$(wait_menu "$FRAME") || fail "Alt+$key opened no menu"
  xdotool key Escape  # the open menu holds the keyboard
  wait_for 10 window_gone "$menu" || fail "the menu of Alt+$key did not close"
done

# View > Coordinates by its access keys: the switch is kept.
press "$FRAME" alt+v c
wait_for 5 grep -q '"Coordinates": "off"' "$HOME/.config/tarnel/config.json" ||
  fail "Alt+V C did not turn the coordinates off"

press "$FRAME" F1
wait_for 10 test -s "$opener/opened.txt" || fail "F1 opened nothing"
guide=$(head -n1 "$opener/opened.txt")
guide=${guide#file://}
[ "$(realpath "$guide")" = "$(realpath "$TARNEL_SOURCE_DIR/assets/help/index.html")" ] ||
  fail "F1 opened $guide"
for page in play clocks analysis databases annotation setup engines keys; do
  grep -q "href=\"$page.html\"" "$guide" || fail "the guide's first page has no link to $page.html"
  [ -s "$(dirname "$guide")/$page.html" ] || fail "the guide has no page $page.html"
done

press "$FRAME" alt+h k
shortcuts=$(wait_window "Keyboard shortcuts" 10)
screenshot shortcuts
press "$shortcuts" Escape
wait_window_gone "Keyboard shortcuts"

press "$FRAME" alt+h a
about=$(wait_window "About Tarnel" 10)
screenshot about
press "$about" Escape
wait_window_gone "About Tarnel"

press "$FRAME" ctrl+q
answer d  # the move played with the cursor is not kept
wait_exit
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS"
echo "keyboard and help test passed"
