# Helpers for the end-to-end tests. A test script sources this file, which
#   - starts a private X server (Xvfb picks a free display itself) and exports DISPLAY,
#     with a window manager on it (openbox unless E2E_WM names another, or "none"),
#   - sets HOME to a fresh temporary directory,
#   - removes all of it, and ends a program still running, when the script exits.
# Inputs, from the environment (the ctest command sets them):
#   TARNEL_BIN          the program under test (build/tarnel)
#   TARNEL_SOURCE_DIR   the source tree
#   E2E_OUTPUT_DIR      where screenshots and the program's output are kept (optional)

set -euo pipefail

: "${TARNEL_BIN:?TARNEL_BIN must name the tarnel program}"
: "${TARNEL_SOURCE_DIR:?TARNEL_SOURCE_DIR must name the source tree}"

E2E_TMP=$(mktemp -d /tmp/tarnel-e2e.XXXXXX)
E2E_OUTPUT_DIR=${E2E_OUTPUT_DIR:-$E2E_TMP/output}
mkdir -p "$E2E_OUTPUT_DIR"
TARNEL_PID=""
XVFB_PID=""
WM_PID=""

e2e_cleanup() {
  if [ -n "$TARNEL_PID" ] && kill -0 "$TARNEL_PID" 2>/dev/null; then
    kill "$TARNEL_PID" 2>/dev/null || true
    wait "$TARNEL_PID" 2>/dev/null || true
  fi
  if [ -n "$WM_PID" ]; then
    kill "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
  fi
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Polls a command until it succeeds, for at most SECONDS (tenths of a second apart).
wait_for() {  # wait_for SECONDS COMMAND...
  local tries=$(($1 * 10))
  shift
  for ((n = 0; n < tries; n++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# The screen is 1280 × 1024 unless E2E_SCREEN names another (WIDTHxHEIGHTxDEPTH).
# -noreset: the server does not reset when its last client (xdpyinfo, say) leaves, so a
# program that connects just then is not refused.
start_xvfb() {
  local displayfile=$E2E_TMP/display
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$displayfile" \
    >"$E2E_TMP/xvfb.log" 2>&1 &
  XVFB_PID=$!
  wait_for 20 test -s "$displayfile" || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$(head -n1 "$displayfile")"
  wait_for 20 xdpyinfo || fail "the X server on $DISPLAY does not answer"
  start_wm "${E2E_WM:-openbox}"
}

# Starts the window manager WM (openbox, metacity; "none" for none) on DISPLAY and waits
# until it manages the screen: it then owns the selection WM_S0, as the ICCCM asks.
start_wm() {  # start_wm WM
  [ "$1" = none ] && return 0
  command -v "$1" >/dev/null || fail "the window manager $1 is not installed (scripts/install-deps)"
  "$1" --sm-disable >"$E2E_TMP/wm.log" 2>&1 &
  WM_PID=$!
  wait_for 20 wm_running || fail "the window manager $1 did not start: $(cat "$E2E_TMP/wm.log")"
}

wm_running() {
  kill -0 "$WM_PID" 2>/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# A fresh home, without the XDG variables: the program's folders are the defaults in it.
new_home() {
  unset XDG_CONFIG_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_DATA_HOME
  export HOME=$E2E_TMP/home
  rm -rf "$HOME"
  mkdir -p "$HOME"
}

# A fresh empty directory under the temporary area; prints its path.
new_dir() {  # new_dir NAME
  mkdir -p "$E2E_TMP/$1"
  echo "$E2E_TMP/$1"
}

# A fresh empty directory under the temporary area that holds the repository's data files,
# as the program's working directory; prints its path.
new_workdir() {  # new_workdir NAME
  local dir
  dir=$(new_dir "$1")
  ln -s "$TARNEL_SOURCE_DIR/assets" "$dir/assets"
  echo "$dir"
}

# Fails unless PROGRAM is installed (scripts/install-deps installs the test tools).
require_program() {  # require_program PROGRAM
  [ -x "$1" ] || fail "$1 is not installed"
}

STOCKFISH=/usr/games/stockfish

# A fresh X server with its window manager, a fresh home, and in `work` a fresh working
# directory that holds the data files.
new_session() {
  start_xvfb
  new_home
  work=$(new_workdir work)
}

# new_session with Stockfish ready as an engine: ENGINE (work/engine unless named) runs it
# and records what it was told and answered (see recording_engine).
new_stockfish_session() {  # new_stockfish_session [ENGINE]
  require_program "$STOCKFISH"
  new_session
  recording_engine "$work/${1:-engine}" "$STOCKFISH"
}

# Writes JSON as the program's settings in the home.
write_config() {  # write_config JSON
  mkdir -p "$HOME/.config/tarnel"
  printf '%s\n' "$1" >"$HOME/.config/tarnel/config.json"
}

# A home whose settings keep no engine list gets one that holds Stockfish, chosen neither for
# games nor for analysis: the board then waits for the user's moves on both sides, whatever
# engines the machine has, as a test expects unless it sets E2E_ENGINES=found to see the
# first start look for the machine's engines and choose one.
keep_engines_unchosen() {
  [ "${E2E_ENGINES:-}" = found ] && return 0
  [ -e "$HOME/.tarnel" ] && return 0  # an old home, whose files the program moves itself
  local folder=${XDG_CONFIG_HOME:-$HOME/.config}/tarnel
  mkdir -p "$folder" 2>/dev/null || return 0  # a home the test made unusable on purpose
  python3 - "$folder/config.json" "$STOCKFISH" <<'PYTHON'
import json, os, sys
path, stockfish = sys.argv[1], sys.argv[2]
settings = {}
if os.path.lexists(path):
    # A file a test made unreadable, deep or large on purpose stays as it is.
    try:
        if os.path.getsize(path) > 65536:
            sys.exit(0)
        with open(path) as file:
            settings = json.load(file)
    except Exception:
        sys.exit(0)
if isinstance(settings, dict) and "Engines" not in settings:
    settings["Engines"] = {"Filled": "yes", "Games": "", "Analysis": "",
                           "List": [{"Name": "Stockfish", "Command": stockfish}]}
    with open(path, "w") as file:
        json.dump(settings, file, indent=2)
PYTHON
}

# The move ENGINE answers to COMMANDS (UCI lines ending in a "go"), read once it has said it.
best_move() {  # best_move ENGINE COMMANDS
  local out=$E2E_TMP/best_move.txt
  : >"$out"
  { printf '%s\n' "$2"; wait_for 60 grep -q '^bestmove' "$out"; echo quit; } | "$1" >"$out"
  grep -m1 '^bestmove' "$out" | cut -d' ' -f2
}

# Starts the program in the background from WORKDIR with the given options, with SIGPIPE at its default so that
# the program's own handling shows. Its output goes to E2E_OUTPUT_DIR/stdout.txt and
# stderr.txt; TARNEL_PID holds its process id.
# With many X servers starting side by side, GTK now and then fails to open a display that
# answers xdpyinfo; such a start is tried again, twice at most.
start_tarnel() {  # start_tarnel WORKDIR [OPTION...]
  local workdir=$1
  shift
  keep_engines_unchosen
  for attempt in 1 2 3; do
    (cd "$workdir" && exec env --default-signal=PIPE "$TARNEL_BIN" "$@") \
      >"$E2E_OUTPUT_DIR/stdout.txt" 2>"$E2E_OUTPUT_DIR/stderr.txt" &
    TARNEL_PID=$!
    wait_for 5 bash -c "xdotool search --onlyvisible --pid $TARNEL_PID || ! kill -0 $TARNEL_PID" || true
    kill -0 "$TARNEL_PID" 2>/dev/null && return 0
    grep -q "Unable to initialize GTK" "$E2E_OUTPUT_DIR/stderr.txt" || return 0
    echo "GTK could not open $DISPLAY (attempt $attempt)" >&2
    wait "$TARNEL_PID" 2>/dev/null || true
  done
}

# The main window's title names the game before the program: "New game — Tarnel",
# "*White – Black — games.pgn — Tarnel". Only _NET_WM_NAME holds it as it is: outside a
# UTF-8 locale the toolkit sets no WM_NAME for a title with a dash, and xdotool's --name
# reads WM_NAME.
MAIN_WINDOW_NAME='\*?.+ — Tarnel'

# The visible main window of the program, if there is one.
main_window() {
  local id
  for id in $(xdotool search --onlyvisible --classname '^tarnel$' 2>/dev/null); do
    if xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qE "= \"$MAIN_WINDOW_NAME\"\$"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# The main window's title.
main_title() {  # main_title WINDOW
  xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# Waits for a visible window whose whole name is NAME and prints its id; "Tarnel" stands
# for the main window.
wait_window() {  # wait_window NAME [SECONDS]
  local seconds=${2:-20} id=""
  for ((n = 0; n < seconds * 10; n++)); do
    if [ "$1" = Tarnel ]; then
      id=$(main_window || true)
    else
      id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    fi
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$TARNEL_PID" 2>/dev/null || fail "tarnel ended before a window \"$1\" appeared"
    sleep 0.1
  done
  fail "no window \"$1\" within $seconds seconds"
}

# Waits for a visible window named NAME other than the main window FRAME (a question box
# bears the program's name too) and prints its id.
# A drag leaves the toolkit's 1 × 1 window of the drop off screen, named after the
# program too: it is no dialog.
wait_dialog() {  # wait_dialog NAME [SECONDS]
  local seconds=${2:-10} id="" candidate
  for ((n = 0; n < seconds * 10; n++)); do
    id=""
    for candidate in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$FRAME" || true); do
      if [ "$(xwininfo -id "$candidate" 2>/dev/null | awk '/^  Width:/ { print $2 }')" != 1 ]; then
        id=$candidate
        break
      fi
    done
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  fail "no dialog \"$1\" within $seconds seconds"
}

# Answers the question box that is open with the answer whose mnemonic is KEY (alt+KEY), once
# the box has the keyboard focus. A box that has just appeared may miss the key; it is pressed
# again while the box stays open and in front.
answer() {  # answer KEY
  local dialog
  dialog=$(wait_dialog Tarnel)
  for attempt in 1 2 3; do
    wait_for 20 has_focus "$dialog" || xdotool windowactivate --sync "$dialog" 2>/dev/null ||
      fail "the question box does not take the keyboard focus"
    has_focus "$dialog" || continue
    xdotool key "alt+$1"
    wait_for 10 window_gone "$dialog" && return 0
  done
  fail "the question box is still open"
}

# Whether WINDOW is the one with the keyboard focus (the window manager's active window).
has_focus() {  # has_focus WINDOW
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# Whether a visible window is named NAME. A search that meets a window being destroyed
# ends with BadWindow and finds nothing, so an empty answer is asked again.
window_shown() {  # window_shown NAME
  local n
  for n in 1 2 3; do
    [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && return 0
  done
  return 1
}
window_hidden() { ! window_shown "$1"; }

# Waits until no visible window is named NAME.
wait_window_gone() {  # wait_window_gone NAME [SECONDS]
  wait_for "${2:-10}" window_hidden "$1" || fail "the window \"$1\" is still open"
}

# Waits for the program to end and sets TARNEL_STATUS to its exit status. Call it in the
# script's own shell (not in $(...)): only that shell can collect the status.
wait_exit() {  # wait_exit [SECONDS]
  wait_for "${1:-10}" bash -c "! kill -0 $TARNEL_PID" || fail "tarnel did not end"
  TARNEL_STATUS=0
  wait "$TARNEL_PID" || TARNEL_STATUS=$?
  TARNEL_PID=""
}

# Gives WINDOW the keyboard focus and types KEYS.
press() {  # press WINDOW KEYS...
  local window=$1
  shift
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool key --delay 50 "$@"
}

# The window's place on the screen and its size, as "X Y WIDTH HEIGHT" (xdotool's own
# geometry counts a reparenting window manager's frame in).
window_geometry() {  # window_geometry WINDOW
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^  Width/ { w = $NF } /^  Height/ { h = $NF } END { print x, y, w, h }'
}

click() {  # click WINDOW X Y (relative to the window)
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

hover() {  # hover WINDOW X Y
  xdotool mousemove --window "$1" "$2" "$3"
}

# Where each menu's title is on the menu bar, from the window's left edge, and where the
# n-th item of a menu that dropped down is, from the menu's top (separators take no room).
MENU_FILE_X=20 MENU_PIECES_X=70 MENU_BOARD_X=125 MENU_VIEW_X=175 MENU_GAME_X=227
MENU_ENGINE_X=285 MENU_HELP_X=490
item_y() { echo $((12 + 25 * ($1 - 1))); }

# Opens the menu whose title is at X of the window's menu bar, then picks the item at
# ITEM_Y of the menu that drops down: the new visible window named after the program
# (xdotool matches names without regard to case, so the frame itself is left out). A menu
# that has just opened may not take the first click yet: the click is repeated while the
# menu stays open.
choose_menu_item() {  # choose_menu_item WINDOW X ITEM_Y
  click "$1" "$2" 12
  local menu
  menu=$(wait_menu "$1") || fail "the menu at x=$2 did not open"
  for attempt in 1 2 3; do
    hover "$menu" 40 "$3"
    click "$menu" 40 "$3"
    wait_for 10 window_gone "$menu" && return 0
  done
  fail "the item at y=$3 of the menu at x=$2 was not chosen"
}

# Whether WINDOW is no longer shown.
window_gone() {  # window_gone WINDOW
  ! xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -qx "$1"
}

# Waits up to twenty seconds for a menu of the program's WINDOW to open and prints its id.
wait_menu() {  # wait_menu WINDOW
  local menu=""
  for ((n = 0; n < 200; n++)); do
    menu=$(xdotool search --onlyvisible --name '^tarnel$' 2>/dev/null | grep -vx "$1" | head -n1 || true)
    [ -n "$menu" ] && echo "$menu" && return 0
    sleep 0.1
  done
  return 1
}

# Takes screenshots NAME until one shows the screen as the one before it did: the program
# has painted what it had to, for at most SECONDS (20).
wait_still() {  # wait_still NAME [SECONDS]
  local before=$E2E_TMP/still.png
  screenshot "$1"
  for ((n = 0; n < ${2:-20} * 4; n++)); do
    cp "$E2E_OUTPUT_DIR/$1.png" "$before"
    sleep 0.25
    screenshot "$1"
    [ "$(compare -metric AE "$before" "$E2E_OUTPUT_DIR/$1.png" null: 2>&1 || true)" = 0 ] && return 0
  done
  fail "the screen did not settle within ${2:-20} seconds (see $1)"
}

# Presses Return in the file dialog named TITLE, which has the name typed, until it closes:
# while the dialog completes the name as it is typed, the first Return takes the completion.
confirm_file_dialog() {  # confirm_file_dialog TITLE
  local dialog
  for attempt in 1 2 3; do
    dialog=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -z "$dialog" ] && return 0
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key Return
    wait_for 10 bash -c "! xdotool search --onlyvisible --name '^$1\$'" && return 0
  done
  fail "the dialog \"$1\" did not take the name"
}

screenshot() {  # screenshot NAME -> E2E_OUTPUT_DIR/NAME.png
  import -window root "$E2E_OUTPUT_DIR/$1.png"
}

# Number of pixels that differ between two regions (WxH+X+Y) of two screenshots.
pixels_differing() {  # pixels_differing SHOT1 SHOT2 REGION
  local a=$E2E_TMP/crop1.png b=$E2E_TMP/crop2.png
  convert "$E2E_OUTPUT_DIR/$1.png" -crop "$3" +repage "$a"
  convert "$E2E_OUTPUT_DIR/$2.png" -crop "$3" +repage "$b"
  compare -metric AE "$a" "$b" null: 2>&1 || true
}

# Takes screenshots NAME until REGION looks different from (or, with "same", like) the one
# in the screenshot REF, for at most SECONDS; fails when it never does.
wait_region() {  # wait_region REF NAME REGION differs|same [SECONDS]
  local tries=$((${5:-5} * 4)) pixels
  for ((n = 0; n < tries; n++)); do
    screenshot "$2"
    pixels=$(pixels_differing "$1" "$2" "$3")
    if [ "$4" = differs ] && [ "$pixels" -gt 0 ]; then return 0; fi
    if [ "$4" = same ] && [ "$pixels" -eq 0 ]; then return 0; fi
    sleep 0.25
  done
  return 1
}

# Writes an executable at FILE that runs ENGINE and records, in received.txt and answered.txt
# beside FILE, what the board sent it and what it answered.
recording_engine() {  # recording_engine FILE ENGINE
  local dir
  dir=$(dirname "$1")
  printf '#!/bin/sh\ntee -a "%s/received.txt" | %s | tee -a "%s/answered.txt"\n' "$dir" "$2" "$dir" >"$1"
  chmod +x "$1"
}
