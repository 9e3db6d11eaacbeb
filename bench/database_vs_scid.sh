#!/usr/bin/env bash
# The database's figures beside Scid's core (Debian's scid, scripted through tkscid) on one
# large PGN file, in interleaved rounds: opening the file without an index and with the
# index kept on disk, sorting the whole list, a letter typed in the filter, and the search
# of two positions (the main lines read once before). Scid imports the file into its own
# format once; its rounds open that base again, sort it and search it.
#   bench/database_vs_scid.sh FILE.pgn [BUILD_DIR] [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
file=$1
build=${2:-$here/../build}
rounds=${3:-3}
scid=/usr/games/tkscid
[ -x "$scid" ] || { echo "database_vs_scid: $scid is missing (apt-get install scid)" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "database_vs_scid: tkscid needs DISPLAY (an Xvfb will do)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
base=$work/scid

tarnel_round() {
  rm -rf /tmp/tarnel-bench-cache
  TARNEL_DATABASE=$file "$build/bench/tarnel_database_bench" --benchmark_format=json \
    --benchmark_filter='^(ScanTheFile|OpenWithTheIndex|FirstSort/ByWhite|SortAll/ByWhite|SortAll/ByEvent|TypeInTheFilter|ReadMainLines|LoadMainLinesKept|FindAPosition/AfterE4E5Nf3|FindAPosition/Middlegame)' \
    2>/dev/null | python3 -c '
import json, sys
for run in json.load(sys.stdin)["benchmarks"]:
    print("tarnel %s %.3f ms" % (run["name"], run["real_time"]))'
}

scid_round() {
  (cd "$work" && PATH=$PATH:/usr/games "$scid" "$here/scid/measure.tcl" "$file" "$base") |
    awk '{ printf "scid %s %s ms%s\n", $1, $2, (NF > 2 ? " (" $3 " " $4 " " $5 " " $6 ")" : "") }'
}

printf 'file: %s (%d bytes)\n' "$file" "$(stat -c %s "$file")"
(cd "$work" && PATH=$PATH:/usr/games "$scid" "$here/scid/measure.tcl" "$file" "$base" import) |
  sed 's/^/scid /'
for ((round = 1; round <= rounds; round++)); do
  echo "round $round"
  tarnel_round
  scid_round
done
