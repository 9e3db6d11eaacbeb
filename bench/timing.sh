# The timing of one command for the speed scripts of bench/, sourced by them.

# Runs a command once, its output in $timing_dir/stdout; prints its wall time in seconds and
# its peak memory in kB.
timed_run() {
  /usr/bin/time -f '%e %M' -o "$timing_dir/time" "$@" >"$timing_dir/stdout" 2>/dev/null || true
  cat "$timing_dir/time"
}

timing_dir=$(mktemp -d)
trap 'rm -rf "$timing_dir"' EXIT
