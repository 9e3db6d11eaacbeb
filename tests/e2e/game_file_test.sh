#!/usr/bin/env bash
# A game against Stockfish through the window is saved with Ctrl+S, read back by tarnel-pgn
# with the same moves, and opened again from the command line: saved once more, it holds the
# same game. White's moves come from a weak Stockfish, so that they are legal whatever Black
# plays; a file that is no game is refused before the window opens.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

PGN_TOOL=$(dirname "$TARNEL_BIN")/tarnel-pgn
[ -x "$PGN_TOOL" ] || fail "$PGN_TOOL is not built"
start_with_stockfish 100
answers() { grep -c '^bestmove' "$work/answered.txt" 2>/dev/null || true; }

open_board "$work"
wait_for 10 grep -q '^ucinewgame' "$work/received.txt" || fail "Stockfish was not started"
moves=""
for ((turn = 0; turn < 3; turn++)); do
  white=$(best_move "$STOCKFISH" "setoption name Skill Level value 0
position startpos moves $moves
go depth 1")
  [ -n "$white" ] && [ ${#white} -eq 4 ] || fail "no plain White move after$moves"
  before=$(answers)
  play "$white"
  wait_for 10 bash -c "(( \$(grep -c '^bestmove' '$work/answered.txt') > $before ))" ||
    fail "Stockfish did not answer $white"
  black=$(grep '^bestmove' "$work/answered.txt" | tail -n1 | cut -d' ' -f2 | tr -d '\r')
  moves="$moves $white $black"
done
moves=${moves# }
screenshot played
save_as "$work/played.pgn"
echo "played: $moves"
[ "$("$PGN_TOOL" --uci "$work/played.pgn")" = "$moves" ] ||
  fail "tarnel-pgn reads other moves: $("$PGN_TOOL" --uci "$work/played.pgn")"
grep -q '^\[Black "Stockfish' "$work/played.pgn" || fail "the engine is not named as Black"
grep -q '^\[Date "[0-9]\{4\}\.[0-9][0-9]\.[0-9][0-9]"\]' "$work/played.pgn" || fail "no date"
reopen "$work" "$work/played.pgn"
# The board's position, as Copy FEN gives it, is the one at the end of the saved game.
saved_position() {
  press "$FRAME" ctrl+shift+c
  [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$("$PGN_TOOL" --fen "$work/played.pgn")" ]
}
wait_for 10 saved_position || fail "the opened game does not show the position saved"
screenshot opened
save_as "$work/again.pgn"
[ "$("$PGN_TOOL" --uci "$work/again.pgn")" = "$moves" ] || fail "the game opened again differs"
press "$FRAME" ctrl+q
wait_exit 5

printf '1. e4 e5 2. Ke3 *\n' >"$work/broken.pgn"
start_tarnel "$work" "$work/broken.pgn"
wait_exit 5
[ "$TARNEL_STATUS" -eq 2 ] || fail "a broken game file did not end tarnel with status 2"
grep -q "^The file \"$work/broken.pgn\" holds no game that can be read" "$E2E_OUTPUT_DIR/stderr.txt" ||
  fail "the broken file is not told"
echo "game file test passed"
