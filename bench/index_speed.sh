#!/usr/bin/env bash
# Speed and peak memory of the scan that indexes a PGN file, beside reading the same bytes
# (cat) and pgn-extract reading the games, in interleaved rounds of one run. The file is made
# by make_big_pgn.py unless one is given.
#   bench/index_speed.sh [BUILD_DIR] [FILE.pgn] [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
file=${2:-$build/bench/games-100000.pgn}
rounds=${3:-3}
bench=$build/bench/tarnel_files_bench
extract=/usr/games/pgn-extract
[ -x "$bench" ] || { echo "index_speed: build $bench first" >&2; exit 1; }
if [ ! -s "$file" ]; then
  mkdir -p "$(dirname "$file")"
  "$here/make_big_pgn.py" "$file" 100000
fi
source "$here/timing.sh"

mb=$(awk "BEGIN {printf \"%.1f\", $(stat -c %s "$file") / 1e6}")
echo "file: $file ($mb MB)"
cat "$file" >/dev/null  # the page cache holds the file for every round
declare -A wall mem
for round in $(seq "$rounds"); do
  for tool in index cat extract; do
    case $tool in
      index) result=$(TARNEL_INDEX_FILE=$file timed_run "$bench" --benchmark_min_time=0)
        games=$(grep -o 'games=[0-9.k]*' "$timing_dir/stdout" || true) ;;
      cat) result=$(timed_run cat "$file") ;;
      extract) result=$([ -x "$extract" ] && timed_run "$extract" -s -o /dev/null "$file" || echo "0 0") ;;
    esac
    read -r w m <<<"$result"
    echo "round $round $tool: $w s, $m kB"
    if [ -z "${wall[$tool]:-}" ] || awk "BEGIN {exit !($w < ${wall[$tool]})}"; then wall[$tool]=$w; fi
    [ "$m" -gt "${mem[$tool]:-0}" ] && mem[$tool]=$m
  done
done
echo "best of $rounds: index ${wall[index]} s ($(awk "BEGIN {printf \"%.0f\", $mb / ${wall[index]}}") MB/s, $games," \
  "peak ${mem[index]} kB); cat ${wall[cat]} s; pgn-extract ${wall[extract]} s (peak ${mem[extract]} kB)"
awk "BEGIN {printf \"index / pgn-extract: %.3f; index / cat: %.1f\n\", ${wall[index]} / ${wall[extract]}, ${wall[index]} / ${wall[cat]}}"
