#!/usr/bin/env bash
# A recovery file that cannot be read never stops the start: a folder or a pipe with no
# writer where the game should be is told, naming the file, and the board opens and plays.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

start_xvfb
new_home
work=$(new_workdir work)
state=$HOME/.local/state/tarnel
log=$state/logs/tarnel.txt

for kind in folder pipe; do
  rm -rf "$state/recovery.pgn"
  mkdir -p "$state"
  if [ "$kind" = folder ]; then
    mkdir -p "$state/recovery.pgn/inside"
  else
    mkfifo "$state/recovery.pgn"
  fi
  open_board "$work"
  wait_for 20 grep -qF "The game kept in \"$state/recovery.pgn\" cannot be restored: it is not a file." "$log" ||
    fail "the $kind in place of the recovery file is not told"
  play e2e4
  expect_board 5 +e4 -e2
  press "$FRAME" ctrl+q
  answer d
  wait_exit 10
  [ "$TARNEL_STATUS" -eq 0 ] || fail "with a $kind, tarnel ended with status $TARNEL_STATUS"
done
echo "recovery file test passed"
