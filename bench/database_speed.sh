#!/usr/bin/env bash
# The database's times on one large file beside pgn-extract's reading of it, in interleaved
# rounds: the scan that lists the games, the search by position over all of them (the index
# already made), and `pgn-extract -s -o /dev/null` (reads and checks every move). The file is
# made by make_database.py unless one is given.
#   bench/database_speed.sh [BUILD_DIR] [FILE.pgn] [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
file=${2:-$build/bench/database-100000.pgn}
rounds=${3:-3}
extract=/usr/games/pgn-extract
[ -x "$extract" ] || { echo "database_speed: $extract is missing (apt-get install pgn-extract)" >&2; exit 1; }
if [ ! -s "$file" ]; then
  mkdir -p "$(dirname "$file")"
  "$here/make_database.py" "$file" 100000
fi
source "$here/timing.sh"

# Wall seconds of one benchmark of tarnel_database_bench.
bench() {  # bench FILTER
  TARNEL_DATABASE=$file "$build/bench/tarnel_database_bench" --benchmark_filter="$1" \
    --benchmark_format=csv 2>/dev/null | awk -F, 'NR > 1 && $1 ~ /real_time/ { print $3 / 1000 }'
}

printf 'file: %s (%d bytes)\n' "$file" "$(stat -c %s "$file")"
printf '%-6s %10s %14s %14s %14s %14s\n' round scan_s search_e4e5_s search_sicil_s search_rook_s pgn-extract_s
for ((round = 1; round <= rounds; round++)); do
  scan=$(bench '^ScanTheFile')
  read -r extract_time extract_kb < <(timed_run "$extract" -s -o /dev/null "$file")
  e4e5=$(bench 'FindAPosition/AfterE4E5')
  sicilian=$(bench 'FindAPosition/SicilianAfterNf3')
  rook=$(bench 'FindAPosition/RookEnding')
  printf '%-6s %10.3f %14.3f %14.3f %14.3f %14.3f\n' "$round" "$scan" "$e4e5" "$sicilian" "$rook" "$extract_time"
  echo "$scan $e4e5 $sicilian $rook $extract_time $extract_kb" >>"$timing_dir/rounds"
done
awk '{ s += $1; a += $2; b += $3; r += $4; x += $5; if ($6 > m) m = $6 } END {
  printf "mean: scan %.3f s; search 1. e4 e5 %.3f s (%.2f x pgn-extract), 1. e4 c5 2. Nf3 %.3f s (%.2f x), a rook ending %.3f s (%.2f x); pgn-extract %.3f s, peak %d kB\n",
    s / NR, a / NR, a / x, b / NR, b / x, r / NR, r / x, x / NR, m }' "$timing_dir/rounds"
