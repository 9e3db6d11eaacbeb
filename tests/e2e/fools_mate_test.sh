#!/usr/bin/env bash
# Without an engine the user moves both sides: 1. f3 e5 2. g4 Qh4, played by dragging,
# mates White, and one message box "Whites lost" with the caption "Info" says so.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
open_board "$work"

play f2f3 e7e5 g2g4 d8h4
box=$(wait_window Info 10)
grep -q "Whites lost" "$HOME/.local/state/tarnel/logs/tarnel.txt" || fail "the log does not tell \"Whites lost\""
expect_board 5 +h4 -d8 +g4 +f3
screenshot mate

press "$box" Return
wait_window_gone Info
# A step back is taken once the events before it are handled: a second box would show first.
press "$FRAME" Left
expect_board 10 +d8 -h4
! xdotool search --onlyvisible --name '^Info$' >/dev/null 2>&1 || fail "a second message box followed"
[ "$(grep -c "Announced:" "$HOME/.local/state/tarnel/logs/tarnel.txt")" -eq 1 ] || fail "more than one announcement"
window_shown Tarnel || fail "the window is gone"
echo "fool's mate test passed"
