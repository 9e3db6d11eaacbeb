#!/usr/bin/env bash
# A database of 100,000 games opened through the File menu under a window manager: the game
# list shows its first rows while the file is still being read, a filter
# narrows it as one types, a click on a heading sorts it, a game without an ECO tag is named
# by its moves, and a game from the middle of the file opens on the board with its own tags
# and moves; the next game of the list is one key away from the board.
source "$(dirname "$0")/lib.sh"

PGN_TOOL=$(dirname "$TARNEL_BIN")/tarnel-pgn
[ -x "$PGN_TOOL" ] || fail "$PGN_TOOL is not built"
command -v openbox >/dev/null || fail "openbox is not installed"
command -v xclip >/dev/null || fail "xclip is not installed"
start_xvfb
new_home
work=$(new_dir work)
ln -s "$TARNEL_SOURCE_DIR/assets" "$work/assets"
file="$work/database.pgn"
"$TARNEL_SOURCE_DIR/bench/make_database.py" "$file" 100000
openbox >/dev/null 2>&1 &  # ends with the X server

# The tags and moves of game NUMBER of the file (from 1), the way the file holds them.
game_text() {  # game_text NUMBER
  awk -v want="$1" 'BEGIN { RS = ""; ORS = "\n\n" }
    /^\[/ { n++; tags = 1; if (n == want) { print; getline; print; exit } next }
    tags { tags = 0; next }
    { n++; if (n == want) { print; exit } }' "$file"
}
tag() { sed -n "s/^\\[$1 \"\\(.*\\)\"\\]\$/\\1/p"; }

start_tarnel "$work"
FRAME=$(wait_window Tarnel)
press "$FRAME" ctrl+o
dialog=$(wait_window "Open a game" 10)
xdotool windowfocus --sync "$dialog"
xdotool key --delay 50 ctrl+l
xdotool type --delay 20 "$file"
sleep 0.5  # the dialog completes the name as it is typed
screenshot dialog
xdotool key Return

# The first rows come, and are painted, while the rest of the file is read: the title says
# so before and after the screenshot.
LIST=$(wait_window "$file \\(reading\\)" 10)
screenshot first_rows
window_shown "$file \\(reading\\)" ||
  fail "the file was read before the first rows could be looked at"
eval "$(xdotool getwindowgeometry --shell "$LIST")"
rows="$((WIDTH - 20))x200+$((X + 10))+$((Y + 80))"
first_row="$((WIDTH - 20))x30+$((X + 10))+$((Y + 50))"  # the headings and the first row
row_one="$((WIDTH - 20))x18+$((X + 10))+$((Y + 59))"      # the first row alone
ink=$(convert "$E2E_OUTPUT_DIR/first_rows.png" -crop "$rows" +repage -colorspace gray -threshold 50% \
  -negate -format '%[fx:mean]' info:)
awk "BEGIN { exit !($ink > 0.01) }" || fail "the list shows no rows while the file is read ($ink)"
LIST=$(wait_window "$file" 60)
screenshot all_rows

# A filter as one types: the games of one player in one year.
middle=$(game_text 50001)
white=$(tag White <<<"$middle")
date=$(tag Date <<<"$middle")
[ -n "$white" ] && [ -n "$date" ] || fail "game 50001 of the file has no White or Date tag"
surname=${white%%,*}
black=$(tag Black <<<"$middle")
opponent=${black%%,*}
event=$(tag Event <<<"$middle")
event=${event%% *}
press "$LIST" ctrl+a BackSpace
xdotool type --delay 30 "$surname $date"
wait_region all_rows filtered "$rows" differs 20 || fail "the filter did not change the list"

# A click on the Date heading sorts by date; a second click turns the order round.
press "$LIST" ctrl+a BackSpace
xdotool type --delay 30 "$surname ${date%%.*}"
wait_region all_rows by_player "$rows" differs 20 || fail "the filter did not change the list"
click "$LIST" 620 56
wait_region by_player by_date "$rows" differs 20 || fail "a click on the Date heading sorted nothing"
sleep 0.6  # a second click within the toolkit's double-click time is not a click of its own
click "$LIST" 620 56
wait_region by_date by_date_down "$rows" differs 20 || fail "a second click did not turn the order"

# Game 50000 has no ECO tag; its moves, 1. e4 e5 before an illegal king move, reach the King's
# Pawn Game, C20: once the list has played them, the game is found by that code. Every word
# but the code finds it already, so the list is looked at only once the filter box has taken
# the whole text: the box's own copy of it shows when.
filter_with() {  # filter_with TEXT
  press "$LIST" ctrl+a BackSpace
  xdotool type --delay 30 "$1"
  local n
  for ((n = 0; n < 100; n++)); do
    press "$LIST" ctrl+a ctrl+c
    [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ] && return 0
    sleep 0.2
  done
  fail "the filter box did not take \"$1\""
}
# wait_rows NAME empty|shown [SECONDS]: screenshots NAME until the list's first row is empty
# (or holds a game).
wait_rows() {
  local tries=$((${3:-20} * 4)) ink n
  for ((n = 0; n < tries; n++)); do
    screenshot "$1"
    ink=$(convert "$E2E_OUTPUT_DIR/$1.png" -crop "$row_one" +repage -colorspace gray -threshold 50% \
      -negate -format '%[fx:mean]' info:)
    if [ "$2" = empty ] && awk "BEGIN { exit !($ink < 0.005) }"; then return 0; fi
    if [ "$2" = shown ] && awk "BEGIN { exit !($ink > 0.01) }"; then return 0; fi
    sleep 0.25
  done
  return 1
}
unnamed=$(game_text 50000)
grep -q '^\[ECO ' <<<"$unnamed" && fail "game 50000 of the file has an ECO tag"
filter_with "~"
wait_rows no_rows empty || fail "the filter did not empty the list"
filter_with "$(tag White <<<"$unnamed" | cut -d, -f1) $(tag Black <<<"$unnamed" | cut -d, -f1) $(tag Date <<<"$unnamed") C20"
wait_rows named shown 80 || fail "the list does not name the opening of game 50000"

# The game from the middle of the file, opened with Enter from the filter box.
filter_with "$surname $opponent $date $event"
wait_region named one_game "$first_row" differs 20 || fail "the filter did not narrow the list to game 50001"
press "$LIST" Return
# copy_until FILE TEST...: Ctrl+C on the board until the game it copies, kept in FILE, passes
# TEST (with FILE as its last word).
copy_until() {
  local file=$1
  shift
  for ((n = 0; n < 100; n++)); do
    press "$FRAME" ctrl+c
    xclip -o -selection clipboard >"$file" 2>/dev/null && "$@" "$file" && return 0
    sleep 0.2
  done
  return 1
}
white_is() { [ "$(tag White <"$2")" = "$1" ]; }
differs_from() { ! cmp -s "$1" "$2"; }
copy_until "$work/opened.pgn" white_is "$white" ||
  fail "the game opened is not $white's: $(head -n 12 "$work/opened.pgn")"
screenshot opened
[ "$(tag Date <"$work/opened.pgn")" = "$date" ] || fail "the game opened is not of $date"
[ "$(tag Round <"$work/opened.pgn")" = "$(tag Round <<<"$middle")" ] || fail "the game opened is of another round"
printf '%s\n' "$middle" >"$work/middle.pgn"
[ "$("$PGN_TOOL" --uci "$work/opened.pgn")" = "$("$PGN_TOOL" --uci "$work/middle.pgn")" ] ||
  fail "the game opened has other moves than game 50001"

# The next game of the list from the board: the list marks it.
press "$LIST" ctrl+a BackSpace
xdotool type --delay 30 "$surname"
sleep 0.5
screenshot before_next
press "$FRAME" ctrl+Next
wait_region before_next after_next "$rows" differs 5 || fail "the next game was not marked in the list"
copy_until "$work/next.pgn" differs_from "$work/opened.pgn" || fail "the next game is the same game"
grep -q "^\[White \"$surname\|^\[Black \"$surname" "$work/next.pgn" || fail "the next game is not one of the list"
press "$FRAME" ctrl+q
wait_exit 10
echo "database test passed"
