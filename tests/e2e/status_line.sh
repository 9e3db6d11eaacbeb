# The status line under the window manager the script chose (E2E_WM, see lib.sh): at the
# first size and after every resize its sentence is drawn in full rows of text along the
# bottom of the window, and it follows a move. Source after lib.sh and board.sh.

# Sets INK_ROWS and INK_WIDTH to the rows and the width the dark pixels of the status line
# cover on screenshot SHOT. The status line is what lies below the move list (white) along
# the window's right edge.
status_ink() {  # status_ink SHOT
  local X Y WIDTH HEIGHT top box
  read -r X Y WIDTH HEIGHT < <(window_geometry "$FRAME")
  top=$(convert "$(shot_file "$1")" -crop "1x$HEIGHT+$((X + WIDTH - 12))+$Y" +repage txt:- |
    awk -F'[,:]' '/#FFFFFF/ { last = $2 } END { print last + 1 }')
  box=$(convert "$(shot_file "$1")" -crop "${WIDTH}x$((HEIGHT - top))+$X+$((Y + top))" +repage \
    -colorspace gray -threshold 45% -negate -format '%@' info:)
  if [[ $box =~ ^([0-9]+)x([0-9]+)\+ ]] && ((BASH_REMATCH[1] < WIDTH)); then
    INK_WIDTH=${BASH_REMATCH[1]} INK_ROWS=${BASH_REMATCH[2]}
  else
    INK_WIDTH=0 INK_ROWS=0
  fi
}

# Fails unless the status line shows a sentence at least WIDTH pixels wide within 5 seconds.
expect_status() {  # expect_status WHAT WIDTH
  for ((n = 0; n < 20; n++)); do
    screenshot status
    status_ink status
    ((INK_ROWS >= 9 && INK_WIDTH >= $2)) && return 0
    sleep 0.25
  done
  fail "$1: the status line shows ${INK_ROWS} rows of ink ${INK_WIDTH} pixels wide (see $(shot_file status))"
}

# Waits, for up to ten seconds, until the status line's ink is WIDTH pixels wide: a menu's
# help text stays a moment after the menu closes.
wait_status_width() {  # wait_status_width WIDTH
  for ((n = 0; n < 40; n++)); do
    screenshot status
    status_ink status
    ((INK_WIDTH == $1)) && return 0
    sleep 0.25
  done
  return 1
}

resize() {  # resize WIDTH HEIGHT
  xdotool windowsize --sync "$FRAME" "$1" "$2" 2>/dev/null || xdotool windowsize "$FRAME" "$1" "$2"
  wait_for 5 bash -c "xdotool getwindowgeometry $FRAME | grep -q 'Geometry: $1x'" ||
    fail "the window did not take the width $1"
}

check_status_line() {
  start_xvfb
  new_home
  open_board "$(new_workdir work)"
  expect_status "at the first size" 70  # "White to move."
  local first=$INK_WIDTH
  play e2e4
  expect_status "after 1. e4" $((first + 60))  # "Last move: 1. e4. Black to move."
  local after=$INK_WIDTH
  # The menu bar's titles set the narrowest width GTK gives the window (a little over 500).
  for size in "1000 800" "560 320" "1900 1000" "600 900"; do
    resize $size
    # The narrowest window wraps the sentence into two rows or more.
    expect_status "at the size ${size/ /x}" 60
  done
  screenshot last_size
  echo "status line under ${E2E_WM:-openbox} passed ($first and $after pixels wide)"
}
