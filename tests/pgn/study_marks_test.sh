#!/usr/bin/env bash
# tarnel-pgn keeps a study's square marks and arrows ([%csl], [%cal]) beside the words of
# their comments, and what it cannot read of them (an unknown colour) as comment text; its
# export read back gives the same export.
set -euo pipefail
: "${TARNEL_PGN:?TARNEL_PGN must name the tarnel-pgn program}"
: "${FIXTURES:?FIXTURES must name the fixture folder}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$TARNEL_PGN" --pgn "$FIXTURES/study.pgn" >"$tmp/out"
"$TARNEL_PGN" --pgn <"$tmp/out" >"$tmp/again"
diff -u "$tmp/out" "$tmp/again" || { echo "FAIL: the export read back differs" >&2; exit 1; }
movetext=$(sed -n '/^$/,$p' "$tmp/out" | tr '\n' ' ')
for expected in '{[%csl Ge4,Gd4] The centre}' '1. e4 {[%cal Gd5f6,Gd5e7]}' \
  '{[%csl Re5] [%cal Gf3e5] Attacks the pawn}' '{[%cal Rc4f7] [%cal Xb1c3] [%clk 0:04:57]}' \
  '(3. Bb5 {[%csl Bc6] The Spanish})'; do
  [[ $movetext == *"$expected"* ]] || { echo "FAIL: no $expected in: $movetext" >&2; exit 1; }
done
echo "study marks test passed"
