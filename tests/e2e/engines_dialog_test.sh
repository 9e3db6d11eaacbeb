#!/usr/bin/env bash
# Engine > Engines... as a user keeps engines: a list that holds Stockfish alone, whatever
# else the machine has; Add refuses a program that is no UCI engine with the reason and
# takes Toga II; its Hash is changed in the options dialog and sent at its start; Toga plays
# games while Stockfish analyses, and both choices hold over a restart.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

TOGA=/usr/games/toga2
STOCKFISH=/usr/games/stockfish
[ -x "$TOGA" ] || fail "$TOGA is not installed"
[ -x "$STOCKFISH" ] || fail "$STOCKFISH is not installed"
start_xvfb
new_home
mkdir -p "$HOME/.config/tarnel"
cat >"$HOME/.config/tarnel/config.json" <<JSON
{ "BoardPanel": { "EnginePath": "" },
  "Engines": { "Filled": "yes", "Games": "", "Analysis": "",
    "List": [ { "Name": "Stockfish", "Command": "$STOCKFISH", "Folder": "", "Options": "" } ] } }
JSON
work=$(new_workdir work)
recording_engine "$work/toga" "$TOGA"
config=$HOME/.config/tarnel/config.json
log=$HOME/.local/state/tarnel/logs/tarnel.txt

# The configuration as one line with its slashes unescaped, for grep.
kept() { sed 's#\\/#/#g' "$config" | tr -d '\n' | tr -s ' '; }

# Presses the dialog's button with the mnemonic KEY and waits until the "Used for" cell of
# the list's ROW shows the change (a button acts a moment after its mnemonic).
choose_use() {  # choose_use KEY ROW
  local x y w h
  read -r x y w h < <(window_geometry "$engines")
  local region="60x14+$((x + 480))+$((y + 22 * $2 + 18))"
  screenshot "before_$1"
  press "$engines" "alt+$1"
  wait_region "before_$1" "after_$1" "$region" differs 10 || fail "alt+$1 changed nothing in row $2"
}

# Types TEXT into the field that has the focus in WINDOW, replacing what it held.
retype() {  # retype WINDOW TEXT
  press "$1" ctrl+a
  xdotool type --delay 20 "$2"
}

open_board "$work"

choose_menu_item "$FRAME" "$MENU_ENGINE_X" "$(item_y 3)"  # Engine > Engines...
engines=$(wait_window Engines 10)
screenshot engines_first
press "$engines" alt+a
add=$(wait_window "Add engine" 10)
retype "$add" /bin/cat
press "$add" Return
wait_for 20 grep -qF "Engine not added: /bin/cat is not a UCI engine: it answered 'uci'." "$log" ||
  fail "/bin/cat was not refused with the reason"
sleep 0.3
screenshot refused
window_shown 'Add engine' || fail "the refusal closed the dialog"

retype "$add" "$work/toga"
press "$add" Return
wait_window_gone "Add engine" 20
wait_for 10 grep -q '^uci' "$work/received.txt" || fail "Toga was not asked whether it is a UCI engine"

# The engine added is selected: its options, then it plays.
press "$engines" alt+o
options=$(wait_window "Options of Toga II 3.0" 10)
wait_for 20 grep -q "Options of Toga II 3.0: [0-9]* shown." "$log" || fail "no options were shown"
screenshot options
retype "$options" 48
press "$options" Tab alt+o
wait_window_gone "Options of Toga II 3.0" 10
choose_use p 2
# Stockfish, the first row, analyses.
press "$engines" Home
choose_use w 1
screenshot engines_chosen
press "$engines" Escape
wait_window_gone Engines 10

wait_for 20 grep -qx 'setoption name Hash value 48' "$work/received.txt" ||
  fail "the Hash chosen was not sent to Toga at its start"
kept | grep -q '"Games": "Toga II 3.0"' || fail "the engine for games was not kept: $(kept)"
kept | grep -q '"Analysis": "Stockfish[^"]*"' || fail "the engine for analysis was not kept: $(kept)"
kept | grep -q '"Name": "Hash", "Value": "48"' || fail "the Hash was not kept: $(kept)"

kill "$TARNEL_PID"
wait_exit
: >"$work/received.txt"

# Over a restart: Toga starts for the game with its Hash, Stockfish analyses.
open_board "$work"
wait_for 20 grep -qx 'setoption name Hash value 48' "$work/received.txt" ||
  fail "Toga did not start again with its Hash after the restart"
press "$FRAME" ctrl+shift+a
traces=$HOME/.local/state/tarnel/logs/engines_traces.txt
wait_for 20 grep -q "\[$STOCKFISH\]> info depth" "$traces" ||
  fail "Stockfish did not analyse after the restart"
grep -q '^go infinite' "$work/received.txt" && fail "Toga analysed instead of Stockfish"
screenshot analysing
kill "$TARNEL_PID"
wait_exit
