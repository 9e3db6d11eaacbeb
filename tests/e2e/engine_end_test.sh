#!/usr/bin/env bash
# However tarnel ends, no process of its engine is left: an engine that starts a helper of
# its own and ignores both "quit" and the end of its input is ended, helper and all, after
# Ctrl+Q, after SIGTERM or SIGINT (which close the window as Quit does), and when the X
# server goes away under the window.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_home
work=$(new_workdir work)
cat >"$work/engine" <<SCRIPT
#!/bin/sh
echo \$\$ >"$work/pids"
sleep 1000 &
echo \$! >>"$work/pids"
while read -r line; do
  case \$line in
    uci) echo "id name Stubborn"; echo uciok ;;
    isready) echo readyok ;;
  esac
done
exec sleep 1000
SCRIPT
chmod +x "$work/engine"
log=$HOME/.local/state/tarnel/logs/tarnel.txt

engine_processes() {  # the engine's processes still running, by their ids
  local pid
  for pid in $(cat "$work/pids"); do
    kill -0 "$pid" 2>/dev/null && echo "$pid"
  done
  return 0
}

# Starts the board with the engine and waits until the engine and its helper run.
start_with_engine() {
  rm -f "$work/pids"
  start_xvfb
  open_board "$work"
  wait_for 10 bash -c "[ \$(wc -l <'$work/pids' 2>/dev/null || echo 0) -ge 2 ]" ||
    fail "the engine did not start its helper"
}

expect_no_engine() {  # expect_no_engine HOW
  wait_for 10 bash -c "[ -z \"\$(for p in \$(cat '$work/pids'); do kill -0 \$p 2>/dev/null && echo \$p; done)\" ]" ||
    fail "after $1, the engine's processes $(engine_processes | tr '\n' ' ')are still running"
}

stop_xvfb() {
  kill "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
  rm -f "$E2E_TMP/display"  # where the next server tells its display
}

start_with_engine
press "$FRAME" ctrl+q
wait_exit 20
expect_no_engine "Ctrl+Q"
stop_xvfb

for signal in TERM INT; do
  start_with_engine
  kill -s "$signal" "$TARNEL_PID"
  wait_exit 20
  [ "$TARNEL_STATUS" -eq 0 ] || fail "SIG$signal ended tarnel with status $TARNEL_STATUS"
  grep -q "Asked to end by a signal; closing the window." "$log" ||
    fail "SIG$signal did not close the window"
  expect_no_engine "SIG$signal"
  stop_xvfb
done

start_with_engine
stop_xvfb
wait_exit 20
expect_no_engine "the X server's end"
echo "engine end test passed"
