#!/usr/bin/env bash
# Without a mouse: every menu opens by Alt and its access key, an item is chosen by its own,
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
wait_exit
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS"
echo "keyboard and help test passed"
