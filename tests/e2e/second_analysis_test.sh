#!/usr/bin/env bash
# Two engines analyse at once, as a player compares them: Engine > Analyse with the engine
# kept for analysis, then Engine > Second analysis engine... with another one, each in a
# pane of its own under the board; a step back starts both searches again on the position
# shown. Choosing another engine with "Analyse with it" in Engine > Engines... while the
# analysis runs takes it to that engine at once, without a new Analyse.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_stockfish_session
mkdir -p "$work/a" "$work/b"
recording_engine "$work/a/engine" "$STOCKFISH"
recording_engine "$work/b/engine" "$STOCKFISH"
write_config "{ \"BoardPanel\": { \"EnginePath\": \"\" },
  \"Engines\": { \"Filled\": \"yes\", \"Games\": \"\", \"Analysis\": \"Fish A\",
    \"List\": [ { \"Name\": \"Fish A\", \"Command\": \"$work/a/engine\" },
                { \"Name\": \"Fish B\", \"Command\": \"$work/b/engine\" } ] } }"
printf '[Event "Two engines"]\n[Result "*"]\n\n1. e4 e5 2. Nf3 Nc6 *\n' >"$work/game.pgn"
start_tarnel "$work" "$work/game.pgn"
FRAME=$(wait_window Tarnel)
wait_board

game="position startpos moves e2e4 e7e5 g1f3 b8c6"
back="position startpos moves e2e4 e7e5 g1f3"
told() { grep -cx "$2" "$work/$1/received.txt" 2>/dev/null || true; }

press "$FRAME" ctrl+shift+a
wait_for 30 grep -qx "$game" "$work/a/received.txt" || fail "Fish A was not told the game"
wait_for 10 grep -qx "go infinite" "$work/a/received.txt" || fail "Fish A does not analyse"
wait_board
one_pane=$SQUARE

press "$FRAME" alt+e y  # Engine > Second analysis engine...
chooser=$(wait_window "Second analysis engine" 10)
screenshot chooser
press "$chooser" Down Return
wait_window_gone "Second analysis engine" 10
wait_for 30 grep -qx "$game" "$work/b/received.txt" || fail "Fish B was not told the game"
wait_for 10 grep -qx "go infinite" "$work/b/received.txt" || fail "Fish B does not analyse"
# The second pane takes room under the first: the board, as high as the room above the
# panes, is drawn smaller.
for ((tries = 0; tries < 20; tries++)); do
  wait_board
  ((SQUARE < one_pane)) && break
  sleep 0.25
done
screenshot two_engines
((SQUARE < one_pane)) || fail "no second pane is shown (squares of $SQUARE, $one_pane before)"
grep -qx "quit" "$work/a/received.txt" && fail "the second engine ended the first"

press "$FRAME" Left
wait_for 10 grep -qx "$back" "$work/a/received.txt" || fail "Fish A did not follow the step back"
wait_for 10 grep -qx "$back" "$work/b/received.txt" || fail "Fish B did not follow the step back"

# Analyse with it: Fish B, the second row, analyses in place of Fish A from now on.
uci_before=$(told b uci)
press "$FRAME" alt+e e  # Engine > Engines...
engines=$(wait_window Engines 10)
press "$engines" Home Down
sleep 0.3
press "$engines" alt+w
sleep 0.5
screenshot analyse_with_b
press "$engines" Escape
wait_window_gone Engines 10
wait_for 10 grep -qx "quit" "$work/a/received.txt" || fail "Fish A goes on analysing after Analyse with it"
wait_for 30 bash -c "(( \$(grep -cx uci '$work/b/received.txt') > $uci_before ))" ||
  fail "no new Fish B was started for the analysis"
wait_for 30 bash -c "(( \$(grep -cx '$back' '$work/b/received.txt') >= 2 ))" ||
  fail "the analysis did not go on at once with Fish B on the position shown"
screenshot switched
echo "second analysis test passed"
