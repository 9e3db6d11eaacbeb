#!/usr/bin/env bash
# The first start: the window opens, the user directory and the log files exist, SIGPIPE
# is ignored, and File > Quit ends the program with status 0.
source "$(dirname "$0")/lib.sh"
export E2E_ENGINES=found  # the first start itself

start_xvfb
new_home
start_tarnel "$(new_dir work)"
frame=$(wait_window Tarnel)

for directory in .config/tarnel .local/share/tarnel/pieces .local/share/tarnel/boards \
  .local/state/tarnel/logs; do
  [ -d "$HOME/$directory" ] || fail "no directory ~/$directory"
done
for log in tarnel.txt engines_traces.txt; do
  [ -f "$HOME/.local/state/tarnel/logs/$log" ] || fail "no log file ~/.local/state/tarnel/logs/$log"
done
[ ! -e "$HOME/.tarnel" ] || fail "the first start made ~/.tarnel"
[ ! -e "$HOME/.config/tarnel/config.json" ] || fail "the first start wrote config.json"

# The toolkit's D-Bus thread ignores SIGPIPE as well; tarnel does so itself before it.
ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$TARNEL_PID/status")
(((0x$ignored >> 12) & 1)) || fail "SIGPIPE is not ignored (SigIgn $ignored)"

wait_still started

choose_menu_item "$frame" "$MENU_FILE_X" "$(item_y 9)"  # File > Quit, the last item
wait_exit
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS"
echo "smoke test passed"
