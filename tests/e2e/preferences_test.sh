#!/usr/bin/env bash
# File > Preferences, from the keyboard: the player's name goes into the tags of a game
# saved, the sounds go off (all, and one event), the coordinates and the dots of the legal
# moves go off; each change is kept at once, without a button to confirm it.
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
xdotool key alt+g  # the dots on the squares a piece may go to
wait_for 5 grep -q '"LegalMoveDots": "off"' "$config" || fail "the dots were not turned off"
screenshot preferences
xdotool key Escape
wait_window_gone Preferences

# The knight held over the board leaves its squares plain.
wait_board
read -r x1 y1 < <(square_centre g1)
read -r x2 y2 < <(square_centre d5)
xdotool mousemove "$x1" "$y1" sleep 0.05 mousedown 1 sleep 0.05 mousemove "$x2" "$y2" sleep 0.2
read -r x y < <(square_centre f3)
expect_colour "$x" "$y" "$LIGHT_RGB" 6 "f3, in the knight's reach but with no dot"
xdotool mouseup 1 sleep 0.1

play e2e4
save_as "$work/mine.pgn"
grep -q '^\[White "Magnus Carlsen"\]' "$work/mine.pgn" ||
  fail "the saved game does not name the player: $(head -n 8 "$work/mine.pgn")"
press "$FRAME" ctrl+q
wait_exit
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS"
echo "preferences test passed"
