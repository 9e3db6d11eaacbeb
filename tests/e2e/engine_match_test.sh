#!/usr/bin/env bash
# Game > Engine match...: Stockfish against itself for two games at a second a game, asked
# for in the dialog. The board shows the game in progress, every game is saved to the PGN
# file with the clock and the evaluation after each engine's move, pgn-extract reads the
# file, and a second, longer match stops cleanly on Stop (Escape) with the board the user's
# again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

STOCKFISH=/usr/games/stockfish
PGN_EXTRACT=/usr/games/pgn-extract
require_program "$STOCKFISH"
require_program "$PGN_EXTRACT"

# The board no longer stands as at the start: a piece has left its first square.
board_moved() {  # board_moved SHOT
  local square
  for square in a2 b2 c2 d2 e2 f2 g2 h2 b1 g1 a7 b7 c7 d7 e7 f7 g7 h7 b8 g8; do
    occupied "$1" "$square" || return 0
  done
  return 1
}

# Asks for a match of GAMES games at CONTROL, saved to PGN, the engines as the dialog has them.
ask_match() {  # ask_match CONTROL GAMES PGN
  press "$FRAME" alt+g m
  local dialog
  dialog=$(wait_dialog "Engine match")
  press "$dialog" ctrl+a
  xdotool type --delay 20 "$1"
  press "$dialog" Tab ctrl+a
  xdotool type --delay 20 "$2"
  press "$dialog" Tab ctrl+a
  xdotool type --delay 20 "$3"
  press "$dialog" Return
  wait_window_gone "Engine match"
}

start_xvfb
new_home
work=$(new_workdir work)
log=$HOME/.local/state/tarnel/logs/tarnel.txt
start_tarnel "$work"
FRAME=$(wait_window Tarnel)
wait_board

ask_match "1+0.05" 2 "$work/match.pgn"
wait_dialog "Match standing" >/dev/null
wait_for 20 grep -q 'Engine match: Stockfish against Stockfish 2, 2 games' "$log" ||
  fail "the match did not start: $(tail -n 5 "$log")"
for ((n = 0; n < 40; n++)); do
  screenshot playing
  board_moved playing && break
  sleep 0.25
done
board_moved playing || fail "the board did not show the match's game"
wait_for 120 grep -q 'Engine match over' "$log" || fail "the match did not end: $(tail -n 5 "$log")"
grep -q 'Engine match: Finished game 2 ' "$log" || fail "the second game was not played"
grep -q 'Engine match: Score of Stockfish vs Stockfish 2: ' "$log" || fail "no score was told"
screenshot over

[ "$(grep -c '^\[Event "Engine match"\]' "$work/match.pgn")" = 2 ] ||
  fail "the file does not hold the two games: $(head -c 600 "$work/match.pgn")"
grep -q '\[%eval [^]]*\] \[%clk 0:00:0' "$work/match.pgn" ||
  fail "the moves were saved without evaluation and clock: $(head -c 600 "$work/match.pgn")"
# At a second a game an engine may lose on time on a busy machine: a game ends by the rules,
# an adjudication or the clock, never by an illegal move or an engine lost.
grep '^\[Termination ' "$work/match.pgn" | grep -vqE '"(normal|adjudication|time forfeit)"' &&
  fail "a game ended otherwise: $(grep '^\[Termination ' "$work/match.pgn")"
"$PGN_EXTRACT" -r "$work/match.pgn" >/dev/null 2>"$E2E_TMP/extract.txt" || true
grep -q '2 games matched out of 2.' "$E2E_TMP/extract.txt" ||
  fail "pgn-extract did not read both games: $(cat "$E2E_TMP/extract.txt")"
grep -q 'Line number' "$E2E_TMP/extract.txt" && fail "pgn-extract found errors: $(cat "$E2E_TMP/extract.txt")"
press "$(wait_dialog "Match standing")" Escape  # closes the window of the match over
wait_window_gone "Match standing"

# A long match, stopped while the first game goes on: no game is saved unfinished.
ask_match "60+1" 10 "$work/long.pgn"
match_window=$(wait_dialog "Match standing")
wait_for 20 grep -q 'Engine match: Stockfish against Stockfish 2, 10 games' "$log" ||
  fail "the long match did not start"
thinking=$(grep -c 'Engine is thinking' "$log")
wait_for 20 bash -c "[ \$(grep -c 'Engine is thinking' '$log') -gt $thinking ]" ||
  fail "the long match's first game did not begin"
press "$match_window" Escape
wait_for 10 grep -q 'Engine match stopped' "$log" || fail "Stop did not end the match"
[ ! -s "$work/long.pgn" ] || fail "an unfinished game was saved: $(cat "$work/long.pgn")"
wait_for 10 bash -c "! pgrep -P $TARNEL_PID -f stockfish >/dev/null" ||
  fail "the engines of the stopped match still run"
screenshot stopped
