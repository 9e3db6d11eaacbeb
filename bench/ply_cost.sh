#!/usr/bin/env bash
# Bytes of memory per ply of one game read by tarnel-pgn, from the peak resident size of two
# games of different lengths (the difference cancels what the program needs anyway), and the
# time of nested variations.
#   bench/ply_cost.sh [BUILD_DIR] [NESTED_LEVELS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
shift || true
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
peak_kb() { /usr/bin/time -f %M -o "$tmp/time" "$build/tarnel-pgn" --fen "$1" >/dev/null || true; cat "$tmp/time"; }
small=100000
large=400000
"$here/make_hostile.py" long $small "$tmp/small.pgn"
"$here/make_hostile.py" long $large "$tmp/large.pgn"
a=$(peak_kb "$tmp/small.pgn")
b=$(peak_kb "$tmp/large.pgn")
echo "peak $a kB for $small plies, $b kB for $large plies: $(( (b - a) * 1024 / (large - small) )) bytes per ply"
for levels in "$@"; do
  "$here/make_hostile.py" nested "$levels" "$tmp/nested.pgn"
  /usr/bin/time -f "%e s, peak %M kB" -o "$tmp/time" "$build/tarnel-pgn" --uci "$tmp/nested.pgn" >/dev/null || true
  echo "$levels nested variations: $(cat "$tmp/time")"
done
