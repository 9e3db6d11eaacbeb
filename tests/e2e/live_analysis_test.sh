#!/usr/bin/env bash
# Engine > Analyse (Ctrl+Shift+A) with Stockfish on a game opened from a file: the engine
# searches the position shown without end, told the game from its start; its best move,
# the mate Qxf7#, is drawn as an arrow, and the bar beside the board is White's; a step back
# and forward starts the search again each time, and the arrow follows.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_stockfish_session
printf '[Event "Scholar"]\n[Result "*"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 *\n' >"$work/mate.pgn"
start_tarnel "$work" "$work/mate.pgn"
FRAME=$(wait_window Tarnel)
wait_board
expect_board 10 +f6 -g8

game="position startpos moves e2e4 e7e5 d1h5 b8c6 f1c4 g8f6"
searched() { grep -c '^go infinite' "$work/received.txt" 2>/dev/null || true; }
press "$FRAME" ctrl+shift+a
wait_for 30 grep -qx "$game" "$work/received.txt" || fail "the engine was not told the game"
wait_for 10 grep -qx "go infinite" "$work/received.txt" || fail "the analysis has an end"
wait_board  # the bar beside the board has moved it

# A point on the arrow from h5 to f7, a quarter square from g6's centre towards h5.
arrow_point() {
  local x y
  read -r x y < <(square_centre g6)
  echo "$((x + SQUARE / 4)) $((y + SQUARE / 4))"
}
orange_arrow() {  # orange_arrow SHOT: the arrow's tint, far more red than blue, is there
  local r g b
  read -r r g b < <(rgb_at "$(shot_file "$1")" $(arrow_point))
  ((r - b > 100))
}
await_arrow() {  # await_arrow shown|gone
  for ((n = 0; n < 80; n++)); do
    screenshot arrow
    if orange_arrow arrow; then [ "$1" = shown ] && return 0; else [ "$1" = gone ] && return 0; fi
    sleep 0.25
  done
  return 1
}
await_arrow shown || fail "no arrow for Qxf7#"
screenshot analysing
read -r wx wy ww wh < <(window_geometry "$FRAME")
read -r r g b < <(rgb_at "$(shot_file analysing)" $((wx + 8)) $((wy + wh / 3)))
((r > 200 && g > 200 && b > 200)) || fail "the bar is not White's for a mate in one ($r $g $b)"

before=$(searched)
press "$FRAME" Left
wait_for 10 grep -qx "position startpos moves e2e4 e7e5 d1h5 b8c6 f1c4" "$work/received.txt" ||
  fail "a step back did not start the search again"
await_arrow gone || fail "the arrow of Qxf7# stays after a step back"
((before < $(searched))) || fail "no new search after the step back"

before=$(grep -cx "$game" "$work/received.txt")
press "$FRAME" Right
wait_for 10 bash -c "(( \$(grep -cx '$game' '$work/received.txt') > $before ))" ||
  fail "a step forward did not start the search again"
await_arrow shown || fail "no arrow for Qxf7# after the step forward"
screenshot stepped
echo "live analysis test passed"
