#!/usr/bin/env bash
# The main window under a window manager: its size, the status text, a menu item's help in
# the status line while it is highlighted, the menus' order, Help > About, and the log of a
# plain start.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"
source "$(dirname "$0")/status_line.sh"

new_session
open_board "$work"

read -r x y width height < <(window_geometry "$FRAME")
((width >= 800 && height >= 600)) || fail "the window is only ${width}x$height"

expect_status "the welcome text" 70
welcome=$INK_WIDTH
click "$FRAME" "$MENU_FILE_X" 12
wait_menu "$FRAME" >/dev/null || fail "the File menu did not open"
xdotool mousemove $((x + 60)) $((y + 60))  # over Open...
for ((n = 0; n < 20; n++)); do
  screenshot open_help
  status_ink open_help
  ((INK_WIDTH != welcome)) && break
  sleep 0.25
done
((INK_WIDTH != welcome)) || fail "hovering over Open... left the status text unchanged"
xdotool key Escape
wait_status_width "$welcome" ||
  fail "the status text is not the welcome text again (${INK_WIDTH} pixels, not $welcome)"

choose_menu_item "$FRAME" "$MENU_HELP_X" "$(item_y 3)"  # Help > About, the last item
about=$(wait_window "About Tarnel" 5)
wait_still about
press "$about" Escape
wait_window_gone "About Tarnel"

press "$FRAME" ctrl+q
wait_exit
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS"
echo "main window test passed"
