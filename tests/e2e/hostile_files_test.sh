#!/usr/bin/env bash
# A user directory full of trouble: theme files named with bytes that are not UTF-8 or with
# a tab and a shortcut, a 3 GB sparse "big.png", more board files than the Board menu has
# room for, and an engine trace file that cannot be opened. The window opens all the same, with
# no toolkit dialog; the log's trouble is told once on standard error and in the status bar;
# Ctrl+Q still ends the program; big.png is refused at once, without reading it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"


new_session
mkdir -p "$HOME/.local/share/tarnel/pieces" "$HOME/.local/share/tarnel/boards" "$HOME/.local/state/tarnel/logs/engines_traces.txt"
printf '\x89PNG\r\n\x1a\n' >"$HOME/.local/share/tarnel/pieces/big.png"
truncate -s 3G "$HOME/.local/share/tarnel/pieces/big.png"
touch "$HOME/.local/share/tarnel/pieces/"$'evil\tCtrl+Q' "$HOME/.local/share/tarnel/pieces/"$'\xff\xfe.png'
for n in $(seq 100 250); do touch "$HOME/.local/share/tarnel/boards/board$n.png"; done

open_board "$work"
xdotool search --onlyvisible --name '^tarnel$' 2>/dev/null | grep -qvx "$FRAME" &&
  fail "a toolkit dialog opened at start-up"

log_error="Tarnel cannot write its log \"$HOME/.local/state/tarnel/logs/engines_traces.txt\": Is a directory"
[ "$(grep -cF "$log_error" "$E2E_OUTPUT_DIR/stderr.txt")" -eq 1 ] ||
  fail "the unwritable log is not told exactly once on standard error"
eval "$(xdotool getwindowgeometry --shell "$FRAME")"
status_field="$((WIDTH - 10))x40+$((X + 5))+$((Y + HEIGHT - 43))"  # two lines when it wraps
text_width() {  # the width of what is written in the status field of a screenshot
  convert "$E2E_OUTPUT_DIR/$1.png" -crop "$status_field" +repage -fuzz 10% -trim -format '%w' info:
}
for ((n = 0; n < 20; n++)); do
  screenshot status
  [ "$(text_width status)" -gt $((WIDTH / 2)) ] && break
  sleep 0.25
done
[ "$(text_width status)" -gt $((WIDTH / 2)) ] ||
  fail "the status bar does not tell of the log (its text is $(text_width status) pixels wide)"

# Pieces menu: "Big", "Evil?Ctrl+Q", then the name that is not UTF-8.
started=$(date +%s%N)
choose_menu_item "$FRAME" "$MENU_PIECES_X" "$(item_y 1)"
box=$(wait_window "Theme not loaded" 5)
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
screenshot big_refused
grep -qF "big.png\": it is 3221225472 bytes long" "$HOME/.local/state/tarnel/logs/tarnel.txt" ||
  fail "big.png was not refused for its size"
echo "big.png refused after $elapsed_ms ms (menu opening included)"
press "$box" Return
wait_window_gone "Theme not loaded"

press "$FRAME" ctrl+q
wait_exit
[ "$TARNEL_STATUS" -eq 0 ] || fail "Ctrl+Q did not end tarnel normally (status $TARNEL_STATUS)"
echo "hostile files test passed"
