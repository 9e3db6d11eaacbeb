#!/usr/bin/env bash
# File > Preferences, from the keyboard: the player's name goes into the tags of a game
# saved, the sounds go off (all, and one event), the coordinates go off; each change is
# kept at once, without a button to confirm it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
open_board "$work"
config=$HOME/.config/tarnel/config.json

press "$FRAME" alt+f e
dialog=$(wait_window Preferences 10)
wait_for 10 has_focus "$dialog" || fail "the preferences do not take the keyboard focus"
xdotool type --delay 20 "Magnus Carlsen"
wait_for 5 grep -q '"PlayerName": "Magnus Carlsen"' "$config" || fail "the name was not kept"
xdotool key alt+m  # the moves' sound
wait_for 5 grep -q '"Move": "off"' "$config" || fail "the moves' sound was not turned off"
xdotool key alt+s  # every sound
wait_for 5 grep -q '"Sound": "off"' "$config" || fail "the sounds were not turned off"
xdotool key alt+d  # the coordinates
wait_for 5 grep -q '"Coordinates": "off"' "$config" || fail "the coordinates were not turned off"
screenshot preferences
xdotool key Escape
wait_window_gone Preferences

play e2e4
save_as "$work/mine.pgn"
grep -q '^\[White "Magnus Carlsen"\]' "$work/mine.pgn" ||
  fail "the saved game does not name the player: $(head -n 8 "$work/mine.pgn")"
press "$FRAME" ctrl+q
wait_exit
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS"
echo "preferences test passed"
