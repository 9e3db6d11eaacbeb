#!/usr/bin/env bash
# The program in German, French and Spanish as LANG asks: the window's title, the File menu
# and the preferences in German (screenshots), a preference set from the German dialog by
# its access key, and the title of a new game in the other two languages.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

unset LANGUAGE LC_ALL LC_MESSAGES

new_session
config=$HOME/.config/tarnel/config.json
export LANG=de_DE.UTF-8
start_tarnel "$work" --fen "8/P6k/8/8/8/8/8/K7 w - - 0 1"
FRAME=$(wait_window Tarnel)
wait_board
title=$(main_title "$FRAME")
[ "$title" = "Neue Partie — Tarnel" ] || fail "the German window is titled \"$title\""

press "$FRAME" alt+d  # Datei
wait_menu "$FRAME" >/dev/null
screenshot datei
xdotool key Escape
press "$FRAME" alt+d g  # Datei > Einstellungen
dialog=$(wait_window Einstellungen 10)
wait_for 10 has_focus "$dialog" || fail "the preferences do not take the keyboard focus"
screenshot einstellungen
xdotool key alt+d  # Dame: a pawn on the last rank becomes a queen at once
wait_for 5 grep -q '"AutoQueen": "on"' "$config" || fail "the queen at once was not kept"
xdotool key Escape
wait_window_gone Einstellungen

play a7a8
press "$FRAME" ctrl+shift+c
wait_for 5 bash -c "xclip -o -selection clipboard | grep -q '^Q7/7k/'" ||
  fail "the pawn did not become a queen at once: $(xclip -o -selection clipboard 2>&1 | head -c 200)"
press "$FRAME" ctrl+q  # the game has a move not saved: asked in German
wait_dialog Tarnel >/dev/null
screenshot frage
kill -TERM "$TARNEL_PID"  # ends the question as its Cancel would, then the window
wait_exit

new_home
for language in "fr_FR Nouvelle partie" "es_ES Nueva partida"; do
  export LANG="${language%% *}.UTF-8"
  start_tarnel "$work"
  FRAME=$(wait_window Tarnel)
  title=$(main_title "$FRAME")
  [ "$title" = "${language#* } — Tarnel" ] || fail "under $LANG the window is titled \"$title\""
  press "$FRAME" ctrl+q
  wait_exit
done
echo "translations test passed"
