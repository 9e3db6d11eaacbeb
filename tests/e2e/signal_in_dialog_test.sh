#!/usr/bin/env bash
# SIGTERM, SIGINT or SIGHUP while a modal dialog is open: the dialog ends as its Cancel
# would, the window closes after it, tarnel ends with status 0 and without a crash, and the
# game not saved stays in the recovery file, offered at the next start; a signal while that
# offer is open leaves the game for the start after.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

start_xvfb
new_home
work=$(new_workdir work)

# The first window of tarnel's other than the frame: New game with…, whose title holds an
# ellipsis, has no WM_NAME for a search by name.
wait_other_window() {  # wait_other_window SECONDS
  local id=""
  for ((n = 0; n < $1 * 10; n++)); do
    id=$(xdotool search --onlyvisible --pid "$TARNEL_PID" 2>/dev/null | grep -vx "$FRAME" | head -n1 || true)
    [ -n "$id" ] && return 0
    sleep 0.1
  done
  return 1
}

# signal, the keys that open the dialog, the dialog's title ("*": found by its program)
cases=(
  "TERM|ctrl+e|Comment"
  "INT|ctrl+n|Tarnel"
  "HUP|ctrl+shift+s|Save the game"
  "TERM|alt+g u|Set up position"
  "INT|alt+g 9|New Chess960 game"
  "HUP|ctrl+shift+n|*"
)
for row in "${cases[@]}"; do
  IFS='|' read -r signal keys title <<<"$row"
  rm -f "$HOME/.local/state/tarnel/recovery.pgn"
  open_board "$work"
  play e2e4
  expect_board 5 +e4
  # shellcheck disable=SC2086
  press "$FRAME" $keys
  if [ "$title" = "*" ]; then
    wait_other_window 10 || fail "the dialog of $keys did not open"
  else
    wait_dialog "$title" 10 >/dev/null
  fi
  kill -s "$signal" "$TARNEL_PID"
  wait_exit 20
  [ "$TARNEL_STATUS" -eq 0 ] ||
    fail "SIG$signal in \"$title\" ended tarnel with status $TARNEL_STATUS: $(tail -3 "$E2E_OUTPUT_DIR/stderr.txt")"
  ! grep -qiE "double free|AddressSanitizer|segmentation" "$E2E_OUTPUT_DIR/stderr.txt" ||
    fail "SIG$signal in \"$title\": $(grep -iE "double free|AddressSanitizer" "$E2E_OUTPUT_DIR/stderr.txt")"
  grep -q '1\. e4' "$HOME/.local/state/tarnel/recovery.pgn" ||
    fail "SIG$signal in \"$title\" did not keep the game in the recovery file"
done

# A signal while the start offers the game back leaves it for the next start.
start_tarnel "$work"
FRAME=$(wait_window Tarnel)
wait_dialog Tarnel 20 >/dev/null
kill -s TERM "$TARNEL_PID"
wait_exit 20
[ "$TARNEL_STATUS" -eq 0 ] || fail "SIGTERM during the offer ended tarnel with status $TARNEL_STATUS"
grep -q '1\. e4' "$HOME/.local/state/tarnel/recovery.pgn" || fail "SIGTERM during the offer lost the game"

open_board "$work"
answer r  # Restore
expect_board 5 +e4 -e2
echo "signal in dialog test passed"
