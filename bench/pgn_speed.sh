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
source "$here/timing.sh"

# The two programs take turns, five rounds; the best time and the highest peak of each count.
"$build/tarnel-pgn" --uci "$file" >"$timing_dir/tarnel.uci"
moves=$(wc -w <"$timing_dir/tarnel.uci")
ours="" ours_mem=0 theirs="" theirs_mem=0
for _ in 1 2 3 4 5; do
  read -r wall mem < <(timed_run "$build/tarnel-pgn" --uci "$file")
  if [ -z "$ours" ] || awk "BEGIN {exit !($wall < $ours)}"; then ours=$wall; fi
  [ "$mem" -gt "$ours_mem" ] && ours_mem=$mem
  read -r wall mem < <(timed_run "$extract" -Wuci -s -o /dev/null "$file")
  if [ -z "$theirs" ] || awk "BEGIN {exit !($wall < $theirs)}"; then theirs=$wall; fi
  [ "$mem" -gt "$theirs_mem" ] && theirs_mem=$mem
done
printf 'file: %s (%d games, %d moves)\n' "$file" "$games" "$moves"
awk -v m="$moves" -v a="$ours" -v b="$theirs" -v am="$ours_mem" -v bm="$theirs_mem" 'BEGIN {
  printf "tarnel-pgn --uci    %8.3f s  %9.0f moves/s  peak %6d kB\n", a, m / a, am
  printf "pgn-extract -Wuci   %8.3f s  %9.0f moves/s  peak %6d kB\n", b, m / b, bm
  printf "ratio (tarnel-pgn / pgn-extract speed): %.2f\n", b / a }'
