#!/usr/bin/env bash
# The window's size and the View menu's switches are kept for the next start: resized to
# 1000 × 760 with the coordinates off, the window comes back at that size, coordinates off.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
open_board "$work"
xdotool windowsize --sync "$FRAME" 1000 760 2>/dev/null || xdotool windowsize "$FRAME" 1000 760
wait_for 5 bash -c "xwininfo -id $FRAME | grep -q 'Width: 1000'" || fail "the window did not take the size"
read -r _ _ width height < <(window_geometry "$FRAME")
choose_menu_item "$FRAME" "$MENU_VIEW_X" "$(item_y 1)"  # View > Coordinates, off
wait_for 5 grep -q '"Coordinates": "off"' "$HOME/.config/tarnel/config.json" || fail "the switch was not kept"
press "$FRAME" ctrl+q
wait_exit 5
grep -q '"Width": "[0-9]*"' "$HOME/.config/tarnel/config.json" || fail "the size was not kept"

open_board "$work"
read -r _ _ width2 height2 < <(window_geometry "$FRAME")
[ "${width2}x$height2" = "${width}x$height" ] ||
  fail "the window came back at ${width2}x$height2, not ${width}x$height"
# Without coordinates nothing is written left of the board, where the rank numbers stand.
read -r x _ _ _ < <(window_geometry "$FRAME")
ranks=$(convert "$(shot_file board)" -crop "$((BOARD_X - x - 4))x$((8 * SQUARE))+$((x + 2))+$BOARD_Y" \
  +repage -colorspace gray -threshold 50% -negate -format '%[fx:mean*w*h]' info:)
awk "BEGIN { exit !($ranks < 5) }" || fail "the rank numbers are drawn again ($ranks dark pixels)"
press "$FRAME" ctrl+q
wait_exit 5
echo "layout test passed"
