#!/usr/bin/env bash
# Moves read per second and peak memory of `tarnel-pgn --uci` beside `pgn-extract -Wuci`
# on the same file in the same run. The file is made once by make_games.py (Stockfish
# self-play normalised by pgn-extract) unless one is given.
#   bench/pgn_speed.sh [BUILD_DIR] [FILE.pgn]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
file=${2:-$build/bench/games-5000.pgn}
extract=/usr/games/pgn-extract
[ -x "$extract" ] || { echo "pgn_speed: $extract is missing (apt-get install pgn-extract)" >&2; exit 1; }
if [ ! -s "$file" ]; then
  mkdir -p "$(dirname "$file")"
  "$here/make_games.py" "$file" 5000 4
fi
games=$(grep -c '^\[Event ' "$file")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Runs a command three times; prints the best wall time in seconds and the peak memory in kB.
measure() {
  local best="" peak=0
  for _ in 1 2 3; do
    /usr/bin/time -v -o "$out/time" "$@" >"$out/stdout" 2>/dev/null || true
    local wall mem
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0;
           for (k = 1; k <= n; k++) s = s * 60 + p[k]; print s}' "$out/time")
    mem=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$out/time")
    if [ -z "$best" ] || awk "BEGIN {exit !($wall < $best)}"; then best=$wall; fi
    [ "$mem" -gt "$peak" ] && peak=$mem
  done
  echo "$best $peak"
}

"$build/tarnel-pgn" --uci "$file" >"$out/tarnel.uci"
moves=$(wc -w <"$out/tarnel.uci")
read -r ours ours_mem < <(measure "$build/tarnel-pgn" --uci "$file")
read -r theirs theirs_mem < <(measure "$extract" -Wuci -s -o /dev/null "$file")
printf 'file: %s (%d games, %d moves)\n' "$file" "$games" "$moves"
awk -v m="$moves" -v a="$ours" -v b="$theirs" -v am="$ours_mem" -v bm="$theirs_mem" 'BEGIN {
  printf "tarnel-pgn --uci    %8.3f s  %9.0f moves/s  peak %6d kB\n", a, m / a, am
  printf "pgn-extract -Wuci   %8.3f s  %9.0f moves/s  peak %6d kB\n", b, m / b, bm
  printf "ratio (tarnel-pgn / pgn-extract speed): %.2f\n", b / a }'
