#!/usr/bin/env bash
# The main window: its place and size, the status text and the File menu's help text,
# Ctrl-H, Help > About, and the log of a plain start.
source "$(dirname "$0")/lib.sh"

start_xvfb
new_home
start_tarnel "$(new_dir work)"
frame=$(wait_window Tarnel)

eval "$(xdotool getwindowgeometry --shell "$frame")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "50,50,860,700" ] ||
  fail "the window is at $X,$Y with size ${WIDTH}x$HEIGHT, not at 50,50 with 860x700"

status_bar="440x20+55+727"  # the status field, in screen coordinates
# The reference is taken once the status field shows its text (it is not one flat colour).
for ((n = 0; n < 50; n++)); do
  screenshot welcome
  [ "$(convert "$E2E_OUTPUT_DIR/welcome.png" -crop "$status_bar" +repage \
    -format '%[fx:standard_deviation>0.01]' info:)" = 1 ] && break
  sleep 0.1
done
click "$frame" 18 12  # File
sleep 0.3
xdotool mousemove 90 87  # over Hello...
wait_region welcome hello_help "$status_bar" differs ||
  fail "hovering over Hello... left the status text unchanged"
xdotool key Escape
wait_region welcome menu_closed "$status_bar" same ||
  fail "the status text is not the welcome text again once the menu is closed"

press "$frame" ctrl+h
hello=$(wait_window "Tarnel Information" 5)
screenshot hello
press "$hello" Return
wait_window_gone "Tarnel Information"

choose_menu_item "$frame" 60 12  # Help > About
about=$(wait_window "About Tarnel" 5)
screenshot about
press "$about" Escape
wait_window_gone "About Tarnel"

press "$frame" ctrl+q
wait_exit
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS"
echo "main window test passed"
