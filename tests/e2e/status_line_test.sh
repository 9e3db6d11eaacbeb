#!/usr/bin/env bash
# The status line readable from the first paint at every size, under openbox.
E2E_WM=openbox
E2E_SCREEN=2000x1200x24
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"
source "$(dirname "$0")/status_line.sh"

check_status_line
