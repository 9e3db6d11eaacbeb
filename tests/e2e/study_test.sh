#!/usr/bin/env bash
# A study exported from a server, opened in the window: its arrows and marked squares are
# drawn on the board, not shown as text. A square marked with Shift is red; a comment typed
# in the dialog (Ctrl+E) and a "??" (Ctrl+4) are saved with the marks and read back, by
# tarnel-pgn and by the window. A variation is promoted and the old main line deleted
# through the move list's context menu.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

PGN_TOOL=$(dirname "$TARNEL_BIN")/tarnel-pgn
[ -x "$PGN_TOOL" ] || fail "$PGN_TOOL is not built"
start_xvfb
new_home
work=$(new_workdir work)
cat >"$work/study.pgn" <<'PGN'
[Event "Study"]
[Result "*"]

1. e4 e5 (1... c5 2. Nf3 d6) 2. Nf3 { [%cal Gb8c6,Gd2d4] [%csl Re5] } *
PGN

# Right-clicks the empty lower part of the move list and picks an item of the context menu
# by its underlined letter.
context_menu() {  # context_menu LETTER
  eval "$(xdotool getwindowgeometry --shell "$FRAME")"
  xdotool mousemove --window "$FRAME" $((WIDTH - 60)) $((HEIGHT - 80)) click 3
  local menu
  menu=$(wait_menu "$FRAME") || fail "the move list's context menu did not open"
  # A menu that has just opened may miss the key; it is pressed again while the menu stays.
  for attempt in 1 2 3; do
    window_gone "$menu" && return 0
    xdotool key "$1"
    wait_for 10 window_gone "$menu" && return 0
  done
  fail "the context menu did not close"
}

start_tarnel "$work" "$work/study.pgn"
FRAME=$(wait_window Tarnel)
wait_board
read -r x y < <(square_centre d3)
expect_colour "$x" "$y" "$(blend "$GREEN_ARROW_MARK" "$LIGHT_RGB")" 12 "the study's arrow over d3"
read -r x y < <(square_origin e5)
expect_colour $((x + 3)) $((y + 3)) "$(blend "$RED_SQUARE_MARK" "$DARK_RGB")" 12 "the red e5"
read -r cx cy < <(square_origin c4)
xdotool keydown shift
click_square 3 c4
xdotool keyup shift
red_c4=$(blend "$RED_SQUARE_MARK" "$LIGHT_RGB")
expect_colour $((cx + 3)) $((cy + 3)) "$red_c4" 12 "c4 marked with Shift"
screenshot study

press "$FRAME" ctrl+e
dialog=$(wait_window Comment 10)
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "Develops with tempo"
xdotool key ctrl+Return  # Return alone starts a line of the comment
wait_window_gone Comment
press "$FRAME" ctrl+4
save_as "$work/annotated.pgn"
tr '\n' ' ' <"$work/annotated.pgn" |
  grep -q ' 2\. Nf3 \$4 {\[%csl Re5,Rc4\] \[%cal Gb8c6,Gd2d4\] Develops with tempo} \*' ||
  fail "the saved game lacks its marks or comment: $(cat "$work/annotated.pgn")"
"$PGN_TOOL" --pgn "$work/annotated.pgn" >"$work/again.pgn"
diff -u "$work/annotated.pgn" "$work/again.pgn" || fail "tarnel-pgn reads the saved game otherwise"
reopen "$work" "$work/annotated.pgn"
expect_colour $((cx + 3)) $((cy + 3)) "$red_c4" 12 "c4 read back"

xdotool mousemove 5 5
press "$FRAME" Left Down  # 1... c5, the variation
context_menu r  # Promote variation
save_as "$work/promoted.pgn"
[ "$("$PGN_TOOL" --uci "$work/promoted.pgn")" = "e2e4 c7c5 g1f3 d7d6" ] ||
  fail "the variation is not the main line: $(cat "$work/promoted.pgn")"
press "$FRAME" Down  # 1... e5, now the variation
context_menu d  # Delete variation
save_as "$work/deleted.pgn"
grep -q 'e5' "$work/deleted.pgn" && fail "the old main line is still there: $(cat "$work/deleted.pgn")"
[ "$("$PGN_TOOL" --uci "$work/deleted.pgn")" = "e2e4 c7c5 g1f3 d7d6" ] || fail "the main line changed"
screenshot deleted
press "$FRAME" ctrl+q
wait_exit 5
echo "study test passed"
