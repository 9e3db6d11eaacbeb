#!/usr/bin/env bash
# Database > Annotate games with Stockfish on a small database written by pgn-extract: the
# four games are searched one after another in the background while the board takes a move,
# and written back into the file, which pgn-extract then reads whole: every game with its
# evaluations and each side's summary, the blunder of Legal's mate marked "??" ($4) with
# the better line, and every game still in its place.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

STOCKFISH=/usr/games/stockfish
PGN_EXTRACT=/usr/games/pgn-extract
require_program "$STOCKFISH"
require_program "$PGN_EXTRACT"
command -v openbox >/dev/null || fail "openbox is not installed"
start_xvfb
new_home
work=$(new_workdir work)
openbox >/dev/null 2>&1 &  # ends with the X server

cat >"$work/by_hand.pgn" <<'PGN'
[Event "Paris"]
[Site "Paris FRA"]
[Date "1750.??.??"]
[White "Kermur Sire de Legal"]
[Black "Saint Brie"]
[Result "1-0"]

1. e4 e5 2. Bc4 d6 3. Nf3 Bg4 4. Nc3 g6 5. Nxe5 Bxd1 6. Bxf7+ Ke7 7. Nd5# 1-0

[Event "Paris"]
[Site "Paris FRA"]
[Date "1858.??.??"]
[White "Paul Morphy"]
[Black "Duke Karl / Count Isouard"]
[Result "1-0"]

1. e4 e5 2. Nf3 d6 3. d4 Bg4 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7 8. Nc3 c6
9. Bg5 b5 10. Nxb5 cxb5 11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7 14. Rd1 Qe6 15. Bxd7+
Nxd7 16. Qb8+ Nxb8 17. Rd8# 1-0

[Event "Casual"]
[White "A"]
[Black "B"]
[Result "0-1"]

1. f3 e5 2. g4 Qh4# 0-1

[Event "Casual"]
[White "C"]
[Black "D"]
[Result "1-0"]

1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0
PGN
database="$work/database.pgn"
"$PGN_EXTRACT" -s "-o$database" "$work/by_hand.pgn" || fail "pgn-extract wrote no database"
(($(grep -c '^\[Event ' "$database") == 4)) || fail "the database does not hold four games"

start_tarnel "$work" "$database"
FRAME=$(wait_window Tarnel)
LIST=$(wait_window "$database" 20)
wait_board

# Database > Annotate games..., a fifth of a second for each position, every game, back
# into the file.
press "$FRAME" alt+d s
dialog=$(wait_dialog "Annotate games")
xdotool windowfocus --sync "$dialog"
xdotool key --delay 50 ctrl+a
xdotool type --delay 20 "0.2"
screenshot dialog
xdotool key Return
wait_window_gone "Annotate games" 5

# The board takes a move while the games are searched: the review has not written its
# last game by then (some sixty positions at a fifth of a second each). The board is found
# again first: the panes the database brings may have moved it.
wait_board
play e2e4
expect_board 10 +e4 -e2
reviewed=$(grep -c 'Review by' "$database" || true)
((reviewed < 4)) || fail "the games were annotated before the board could be tried"
screenshot annotating

log=$HOME/.local/state/tarnel/logs/tarnel.txt
wait_for 120 grep -q 'The games are annotated: 4 of 4' "$log" ||
  fail "the annotation did not end: $(grep -c 'Review by' "$database") games written"

# pgn-extract reads the four games back, without a complaint.
"$PGN_EXTRACT" -s "-o$work/read_back.pgn" "$database" 2>"$work/referee.txt" ||
  fail "pgn-extract cannot read the annotated database: $(cat "$work/referee.txt")"
[ ! -s "$work/referee.txt" ] || fail "pgn-extract complains: $(cat "$work/referee.txt")"
(($(grep -c '^\[Event ' "$work/read_back.pgn") == 4)) || fail "pgn-extract reads other than four games"
(($(grep -c 'Review by Stockfish' "$database") == 4)) || fail "not every game has its summary: $(cat "$database")"
grep -q 'White: accuracy [0-9]*%, average loss [0-9]* centipawns' "$database" ||
  fail "no side's figures in the summary: $(cat "$database")"
movetext=$(tr '\n' ' ' <"$database")
grep -qE 'Bxd1 \$4 \{\[%eval #[0-9]+\]\} \(5\.\.\. dxe5 [^)]+\)' <<<"$movetext" ||
  fail "5... Bxd1 is not marked as a blunder with the better line: $movetext"
evals=$(grep -oF '[%eval' "$database" | wc -l)
((evals >= 50)) || fail "only $evals positions have an evaluation: $movetext"
cp "$database" "$E2E_OUTPUT_DIR/annotated.pgn"  # kept to be looked at
echo "annotate games test passed"
