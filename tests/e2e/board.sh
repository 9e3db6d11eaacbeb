# Helpers for the end-to-end tests that play on the board; source after lib.sh.
# The board is found on a screenshot by its dark squares, whose colour is read from the
# square sheet the program starts with; squares are then addressed by name ("e2").

BOARD_SHEET=$TARNEL_SOURCE_DIR/assets/boards/mirel_green.png

rgb_at() {  # rgb_at IMAGE X Y -> "R G B"
  local p="p{$2,$3}"
  convert "$1" -format "%[fx:int(255*$p.r+.5)] %[fx:int(255*$p.g+.5)] %[fx:int(255*$p.b+.5)]\n" info:
}

DARK_RGB=$(rgb_at "$BOARD_SHEET" 100 100 | tr ' ' ,)
LIGHT_RGB=$(rgb_at "$BOARD_SHEET" 300 100 | tr ' ' ,)

# A translucent mark of the board over a square colour, as the board paints it.
blend() {  # blend R,G,B,ALPHA R,G,B -> R,G,B
  local r g b a br bg bb
  IFS=, read -r r g b a <<<"$1"
  IFS=, read -r br bg bb <<<"$2"
  echo "$(((r * a + br * (255 - a)) / 255)),$(((g * a + bg * (255 - a)) / 255)),$(((b * a + bb * (255 - a)) / 255))"
}
LAST_MOVE_MARK=155,199,0,105
# The right button's marks: squares and arrows, green by default and red with Shift.
GREEN_SQUARE_MARK=22,217,22,150
RED_SQUARE_MARK=150,20,60,150
GREEN_ARROW_MARK=22,217,22,170
# The squares of the last move, which count as empty where no piece stands on them.
LAST_DARK_RGB=$(blend "$LAST_MOVE_MARK" "$DARK_RGB")
LAST_LIGHT_RGB=$(blend "$LAST_MOVE_MARK" "$LIGHT_RGB")

shot_file() { echo "$E2E_OUTPUT_DIR/$1.png"; }

# Sets BOARD_X and BOARD_Y (the top-left corner of a8 on the screen) and SQUARE (the side of
# a square) from the bounding box of the dark squares on a screenshot.
locate_board() {  # locate_board SHOT
  local box
  box=$(convert "$(shot_file "$1")" -alpha off -fuzz 4% -fill '#ff00fe' -opaque "rgb($DARK_RGB)" \
    -fill black +opaque '#ff00fe' -format '%@' info:)
  [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no board on screenshot $1"
  SQUARE=$((BASH_REMATCH[1] / 8))
  BOARD_X=${BASH_REMATCH[3]}
  BOARD_Y=${BASH_REMATCH[4]}
  ((SQUARE > 10)) || fail "the board on screenshot $1 is too small (${box})"
}

# Waits until the board is painted (some thousand pixels of dark squares) and stays where it
# is on two screenshots in a row (a window still being laid out paints it at another size
# first), then locates it.
wait_board() {  # wait_board [SECONDS]
  local seconds=${1:-20} last=""
  for ((n = 0; n < seconds * 4; n++)); do
    screenshot board
    if [ "$(convert "$(shot_file board)" -alpha off -fuzz 4% -fill '#ff00fe' -opaque "rgb($DARK_RGB)" \
      -fill black +opaque '#ff00fe' -format '%[fx:mean*w*h>4000]' info:)" = 1 ]; then
      locate_board board
      [ "$last" = "$BOARD_X $BOARD_Y $SQUARE" ] && return 0
      last="$BOARD_X $BOARD_Y $SQUARE"
    fi
    sleep 0.25
  done
  fail "no board painted within $seconds seconds"
}

# Starts the program from WORKDIR and waits for its board; FRAME holds the window's id.
open_board() {  # open_board WORKDIR
  start_tarnel "$1"
  FRAME=$(wait_window Tarnel)
  wait_board
}

square_origin() {  # square_origin SQUARE -> "X Y" of its top-left corner on the screen
  local file=$(($(printf '%d' "'${1:0:1}") - 97)) rank=${1:1:1}
  echo "$((BOARD_X + file * SQUARE)) $((BOARD_Y + (8 - rank) * SQUARE))"
}

square_centre() {  # square_centre SQUARE -> "X Y"
  local x y
  read -r x y < <(square_origin "$1")
  echo "$((x + SQUARE / 2)) $((y + SQUARE / 2))"
}

# Drags with the left (1) or right (3) button from one square to another, through the
# middle of the way, as a hand would.
drag() {  # drag BUTTON FROM TO
  local x1 y1 x2 y2
  read -r x1 y1 < <(square_centre "$2")
  read -r x2 y2 < <(square_centre "$3")
  xdotool mousemove "$x1" "$y1" sleep 0.05 mousedown "$1" sleep 0.05 \
    mousemove $(((x1 + x2) / 2)) $(((y1 + y2) / 2)) sleep 0.05 \
    mousemove "$x2" "$y2" sleep 0.05 mouseup "$1" sleep 0.1
}

play() {  # play MOVE... (each as e2e4, by dragging)
  for move in "$@"; do
    drag 1 "${move:0:2}" "${move:2:2}"
  done
}

click_square() {  # click_square BUTTON SQUARE
  local x y
  read -r x y < <(square_centre "$2")
  xdotool mousemove "$x" "$y" sleep 0.05 click "$1" sleep 0.1
}

# Share of the inner half of a square, in percent, that shows neither square colour, plain or
# marked as a square of the last move.
square_cover() {  # square_cover SHOT SQUARE
  local x y
  read -r x y < <(square_origin "$2")
  convert "$(shot_file "$1")" -crop "$((SQUARE / 2))x$((SQUARE / 2))+$((x + SQUARE / 4))+$((y + SQUARE / 4))" \
    +repage -alpha off -fuzz 4% -fill '#ff00fe' -opaque "rgb($DARK_RGB)" -opaque "rgb($LIGHT_RGB)" \
    -opaque "rgb($LAST_DARK_RGB)" -opaque "rgb($LAST_LIGHT_RGB)" \
    -fill white +opaque '#ff00fe' -fill black -opaque '#ff00fe' -format '%[fx:int(100*mean+.5)]' info:
}

occupied() {  # occupied SHOT SQUARE: a piece stands there
  (($(square_cover "$1" "$2") > 10))
}

# Fails unless every named square holds a piece (+e4) or is empty (-e2) on a fresh screenshot,
# waiting up to SECONDS for the board to show it.
expect_board() {  # expect_board SECONDS +SQUARE|-SQUARE...
  local seconds=$1 ok
  shift
  for ((n = 0; n < seconds * 4; n++)); do
    screenshot check
    ok=1
    for want in "$@"; do
      if [ "${want:0:1}" = + ]; then occupied check "${want:1}" || ok=0; else ! occupied check "${want:1}" || ok=0; fi
    done
    ((ok)) && return 0
    sleep 0.25
  done
  fail "the board does not show $* (see $(shot_file check))"
}

# Whether the pixel at (X, Y) of a screenshot is within TOLERANCE of R,G,B in every channel.
colour_near() {  # colour_near SHOT X Y R,G,B TOLERANCE
  local r g b wr wg wb d
  read -r r g b < <(rgb_at "$(shot_file "$1")" "$2" "$3")
  IFS=, read -r wr wg wb <<<"$4"
  for d in $((r - wr)) $((g - wg)) $((b - wb)); do
    ((${d#-} <= $5)) || return 1
  done
}

# Fails unless the screen shows, within 5 seconds, the pixel at (X, Y) within TOLERANCE
# of R,G,B.
expect_colour() {  # expect_colour X Y R,G,B TOLERANCE WHAT
  for ((n = 0; n < 20; n++)); do
    screenshot colour
    colour_near colour "$1" "$2" "$3" "$4" && return 0
    sleep 0.25
  done
  fail "$5: ($(rgb_at "$(shot_file colour)" "$1" "$2")) at ($1, $2) is not near ($3)"
}

# Saves the game through the dialog into FILE, with Save As (Ctrl+Shift+S) in the window FRAME.
save_as() {  # save_as FILE
  press "$FRAME" ctrl+shift+s
  local dialog
  dialog=$(wait_window "Save the game" 10)
  xdotool windowfocus --sync "$dialog"
  xdotool key --delay 50 ctrl+a
  xdotool type --delay 20 "$1"
  confirm_file_dialog "Save the game"
  wait_for 20 test -s "$1" || fail "nothing was saved in $1 (its folder holds: $(ls -A "$(dirname "$1")" | tr '\n' ' '))"
}

# Quits the program with Ctrl+Q and starts it again from WORKDIR on FILE, waiting for its
# board; FRAME holds the new window's id.
reopen() {  # reopen WORKDIR FILE
  press "$FRAME" ctrl+q
  wait_exit 5
  start_tarnel "$1" "$2"
  FRAME=$(wait_window Tarnel)
  wait_board
}

# A fresh X server and home with Stockfish as the engine of the settings, moving in
# MOVE_TIME milliseconds, through a recording engine (see recording_engine) in the working
# directory WORK it sets.
start_with_stockfish() {  # start_with_stockfish MOVE_TIME
  new_stockfish_session
  write_config "{ \"BoardPanel\": { \"EngineMoveTime\": \"$1\", \"EnginePath\": \"$work/engine\" } }"
}
