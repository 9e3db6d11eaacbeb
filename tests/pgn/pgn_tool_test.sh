#!/usr/bin/env bash
# tarnel-pgn as a person runs it. The fixtures: selfplay.pgn, Stockfish self-play written by
# pgn-extract; server.pgn, a server export with a byte-order mark, CR LF, clock comments,
# variations and NAGs; bad.pgn, whose second and third games cannot be read. The .uci and
# .fen files are pgn-extract's answers for the same games (-Wuci and -F, promotion letters
# in lower case). chess960.pgn, a Chess960 game castling on both wings (Shredder-FEN tag),
# its answers checked by hand. chess960-export.pgn: Chess960 games with the FEN tag before
# the Variant tag (the export order of python-chess and cutechess), castling written as the
# king taking its rook in the movetext, and a bare Chess960 position with no Variant tag; its
# answers checked by hand: every Chess960 castling is the king taking its rook, on its usual
# squares too (e1h1).
set -euo pipefail
: "${TARNEL_PGN:?TARNEL_PGN must name the tarnel-pgn program}"
: "${FIXTURES:?FIXTURES must name the fixture folder}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

expect_same() {  # what, expected file, actual file
  if ! diff -u "$2" "$3" >"$tmp/diff"; then
    fail "$1"
    head -20 "$tmp/diff" >&2
  fi
}

# Runs tarnel-pgn with the arguments given; keeps stdout, stderr and the status.
run() {
  set +e
  "$TARNEL_PGN" "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  set -e
}

for name in selfplay server chess960 chess960-export; do
  for mode in uci fen; do
    run --$mode "$FIXTURES/$name.pgn"
    [ "$status" -eq 0 ] || fail "--$mode $name.pgn ends with status $status"
    [ ! -s "$tmp/err" ] || fail "--$mode $name.pgn writes to standard error: $(cat "$tmp/err")"
    expect_same "--$mode $name.pgn" "$FIXTURES/$name.$mode" "$tmp/out"
  done
done

# The export format, and reading it back gives it again; standard input as the source.
run "$FIXTURES/server.pgn"
expect_same "--pgn server.pgn" "$FIXTURES/server.expected.pgn" "$tmp/out"
"$TARNEL_PGN" --pgn <"$tmp/out" >"$tmp/again"
expect_same "the export read back" "$tmp/out" "$tmp/again"
run "$FIXTURES/selfplay.pgn"
cp "$tmp/out" "$tmp/selfplay.pgn"
run --uci <"$tmp/selfplay.pgn"
expect_same "--uci of the export on standard input" "$FIXTURES/selfplay.uci" "$tmp/out"
awk 'length > 80 {print FILENAME ": " $0; exit 1}' "$tmp/selfplay.pgn" ||
  fail "a line of the export is longer than 80 characters"

# Several files, in order.
run --fen "$FIXTURES/server.pgn" "$FIXTURES/selfplay.pgn"
cat "$FIXTURES/server.fen" "$FIXTURES/selfplay.fen" >"$tmp/both"
expect_same "--fen of two files" "$tmp/both" "$tmp/out"

# A bad file: the errors name file, game, line, move and why; the other games are printed,
# with an empty line for each failed one, and the status is 1.
run --uci "$FIXTURES/bad.pgn"
[ "$status" -eq 1 ] || fail "bad.pgn ends with status $status, not 1"
printf 'e2e4 e7e5 g1f3\n\n\nf2f4\n' >"$tmp/expected"
expect_same "--uci of bad.pgn" "$tmp/expected" "$tmp/out"
cat >"$tmp/expected" <<TEXT
$FIXTURES/bad.pgn: game 2, line 8, move 5. Ke3: illegal, no legal move matches
$FIXTURES/bad.pgn: game 3, line 12, a variation is not closed at the result
TEXT
expect_same "the errors of bad.pgn" "$tmp/expected" "$tmp/err"
run "$FIXTURES/bad.pgn"
[ "$status" -eq 1 ] || fail "--pgn bad.pgn ends with status $status, not 1"
[ "$(grep -c '^\[Event ' "$tmp/out")" -eq 2 ] || fail "--pgn bad.pgn does not print its two good games"

# Positions that cannot occur are refused with the reason; a full-move number 0 reads 1.
run --pgn "$FIXTURES/impossible.pgn"
[ "$status" -eq 1 ] || fail "impossible.pgn ends with status $status, not 1"
cat >"$tmp/expected" <<TEXT
$FIXTURES/impossible.pgn: game 1, line 3, the FEN tag holds a position that cannot occur: Black is in check but White is to move.
$FIXTURES/impossible.pgn: game 2, line 9, the FEN tag holds a position that cannot occur: White has no king.
$FIXTURES/impossible.pgn: game 3, line 15, the FEN tag holds a position that cannot occur: A pawn stands on h8; pawns never stand on the first or last rank.
TEXT
expect_same "the errors of impossible.pgn" "$tmp/expected" "$tmp/err"
grep -q '^\[FEN "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1"\]$' "$tmp/out" ||
  fail "the full-move number 0 is not written as 1: $(grep FEN "$tmp/out")"
grep -q '^1\. Ra8# \*$' "$tmp/out" || fail "the move after a full-move number 0 is not numbered 1"

# latin1.pgn: Latin-1 names and comment, moves given by their squares, a comment after the
# last game; pgn-extract reads it as this one game, and the output is UTF-8.
run --pgn "$FIXTURES/latin1.pgn"
[ "$status" -eq 0 ] || fail "latin1.pgn ends with status $status: $(cat "$tmp/err")"
[ "$(grep -c '^\[Event ' "$tmp/out")" -eq 1 ] || fail "latin1.pgn is not read as one game"
iconv -f UTF-8 -t UTF-8 "$tmp/out" >/dev/null || fail "the output of latin1.pgn is not UTF-8"
grep -q '^\[White "Polgár, Judit"\]$' "$tmp/out" || fail "a Latin-1 name is not shown right"
grep -q '^1\. e4 c5 2\. Nf3 {Très bien} 1-0$' "$tmp/out" || fail "latin1.pgn's moves: $(cat "$tmp/out")"
grep -q '^\[Date "????\.??\.??"\]$' "$tmp/out" || fail "an unknown date is not written ????.??.??"

run "$tmp/missing.pgn"
[ "$status" -eq 1 ] || fail "a missing file ends with status $status, not 1"
grep -q "cannot open $tmp/missing.pgn" "$tmp/err" || fail "a missing file is not named: $(cat "$tmp/err")"

run --help
[ "$status" -eq 0 ] || fail "--help ends with status $status"
for word in --pgn --fen --uci "standard input" "empty line" "exit status"; do
  grep -q -- "$word" "$tmp/out" || fail "--help does not tell of $word"
done
run --bogus
[ "$status" -eq 2 ] || fail "an unknown option ends with status $status, not 2"

[ "$failures" -eq 0 ] && echo "pgn_tool: all checks passed"
exit "$failures"
