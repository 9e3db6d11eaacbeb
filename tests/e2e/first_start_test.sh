#!/usr/bin/env bash
# A new user's first start, on a fresh home with no ./engine: the search for the machine's
# engines chooses Stockfish, the status line says so, and 1. e4 is answered; the engines
# asked leave nothing in the home. Then, with every engine of the machine hidden (a mount
# namespace of its own) and an empty PATH, the start says that no engine was found.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"
export E2E_ENGINES=found

require_program "$STOCKFISH"
new_session
log=$HOME/.local/state/tarnel/logs/tarnel.txt
traces=$HOME/.local/state/tarnel/logs/engines_traces.txt
config=$HOME/.config/tarnel/config.json

open_board "$work"
wait_for 60 grep -q "plays against you; choose another in Engine > Engines" "$log" ||
  fail "no engine was chosen to play at the first start: $(grep -i engine "$log" | tail -3)"
grep -q "Stockfish[^;]* plays against you" "$log" ||
  fail "another engine than Stockfish was chosen: $(grep 'plays against you' "$log")"
sed 's#\\/#/#g' "$config" | tr -d '\n' | grep -q '"Games": "Stockfish[^"]*", *"Analysis": "Stockfish' ||
  fail "Stockfish is not kept for games and analysis: $(cat "$config")"
screenshot chosen

play e2e4
expect_board 5 +e4 -e2
wait_for 30 grep -q "\[$STOCKFISH\]> bestmove" "$traces" || fail "Stockfish did not answer 1. e4"
reply=$(grep -m1 "\[$STOCKFISH\]> bestmove" "$traces" | sed 's/.*> bestmove \([a-h1-8]*\).*/\1/')
expect_board 10 "-${reply:0:2}" "+${reply:2:2}"
screenshot answered

leftovers=$(find "$HOME" -newer "$work" -type f | grep -v '/tarnel/' || true)
[ -z "$leftovers" ] || fail "the engines asked at the search left files in the home: $leftovers"
kill "$TARNEL_PID"
wait_exit

# No engine anywhere: /usr/games and Debian's registry hidden, PATH an empty folder.
unshare -rm true 2>/dev/null || { echo "no mount namespace may be made here"; exit 77; }
new_home
empty=$(new_dir empty)
hidden=$(new_workdir hidden)
cat >"$hidden/start" <<SCRIPT
#!/bin/sh
mount --bind "$empty" /usr/games
[ -d /usr/share/games/plugins ] && mount --bind "$empty" /usr/share/games/plugins
cd "$hidden" && PATH="$empty" exec "$TARNEL_BIN"
SCRIPT
chmod +x "$hidden/start"
(exec unshare -rm "$hidden/start") >"$E2E_OUTPUT_DIR/stdout.txt" 2>"$E2E_OUTPUT_DIR/stderr.txt" &
TARNEL_PID=$!
FRAME=$(wait_window Tarnel)
wait_board
wait_for 60 grep -q "No chess engine found: install stockfish, or add one in Engine > Engines" \
  "$HOME/.local/state/tarnel/logs/tarnel.txt" || fail "the start did not say that no engine was found"
screenshot no_engine
play e2e4
expect_board 5 +e4 -e2
play e7e5  # the user moves both sides
expect_board 5 +e5 -e7
echo "first start test passed"
