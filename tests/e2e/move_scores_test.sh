#!/usr/bin/env bash
# A game analysed elsewhere, its evaluations in "[%eval]" comments: each score stands beside
# its move in the move list, and View > Evaluations in the move list takes them away, for
# this start and the next.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
cat >"$work/analysed.pgn" <<'PGN'
[White "Anna"]
[Black "Bert"]
[Result "*"]

1. e4 {[%eval 0.30]} e5 {[%eval 0.25]} 2. Nf3 {[%eval 0.31]} Nc6 {[%eval 0.28]}
3. Bc4 {[%eval 0.20]} Nd4?! {[%eval 1.30]} 4. Nxe5 {[%eval 1.20]} Qg5? {[%eval 3.50]} *
PGN

# The move list's first rows, right of the board.
list_region() {
  local x y width
  read -r x y width _ < <(window_geometry "$FRAME")
  local left=$((BOARD_X + 8 * SQUARE + 30))
  echo "$((x + width - left - 10))x80+$left+$BOARD_Y"
}

start_tarnel "$work" analysed.pgn
FRAME=$(wait_window Tarnel)
wait_board
wait_still settled
screenshot with_scores
region=$(list_region)
choose_menu_item "$FRAME" "$MENU_VIEW_X" "$(item_y 6)"  # View > Evaluations in the move list
wait_for 5 grep -q '"MoveListScores": "off"' "$HOME/.config/tarnel/config.json" ||
  fail "the switch was not kept"
wait_region with_scores without_scores "$region" differs || fail "the scores stayed in the list"
press "$FRAME" ctrl+q
wait_exit 5

start_tarnel "$work" analysed.pgn
FRAME=$(wait_window Tarnel)
wait_board
wait_still settled
wait_region without_scores again "$(list_region)" same ||
  fail "the scores are back after the start"
press "$FRAME" ctrl+q
wait_exit 5
echo "move scores test passed"
