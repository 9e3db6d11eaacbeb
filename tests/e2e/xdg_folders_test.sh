#!/usr/bin/env bash
# The program's files live in the XDG folders: the variables are honoured; a ~/.tarnel of
# earlier versions is moved over once, its settings, themes, logs and game in progress
# included; a kill -9 in the middle of the move leaves a home the next start finishes; two
# windows started at once on an old home do not both move it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

start_xvfb
work=$(new_workdir work)

moved_told() {  # moved_told OUTPUT... -> how many of them tell the move
  cat "$@" | grep -c "Tarnel moved its files from \"$HOME/.tarnel\"" || true
}

# The variables name the folders; nothing of the program's lands in the home.
new_home
export XDG_CONFIG_HOME=$E2E_TMP/xdg/config XDG_STATE_HOME=$E2E_TMP/xdg/state \
  XDG_DATA_HOME=$E2E_TMP/xdg/data XDG_CACHE_HOME=$E2E_TMP/xdg/cache
open_board "$work"
press "$FRAME" ctrl+q
wait_exit
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS"
[ -f "$XDG_STATE_HOME/tarnel/logs/tarnel.txt" ] || fail "no log in XDG_STATE_HOME"
[ -d "$XDG_DATA_HOME/tarnel/pieces" ] || fail "no theme folder in XDG_DATA_HOME"
grep -q '"Window"' "$XDG_CONFIG_HOME/tarnel/config.json" || fail "the settings are not in XDG_CONFIG_HOME"
for folder in .tarnel .config/tarnel .local/state/tarnel .local/share/tarnel; do
  [ ! -e "$HOME/$folder" ] || fail "~/$folder was made although the variables name other folders"
done

# An old home: its settings, its own theme, its log and its game in progress.
old_home() {
  new_home
  mkdir -p "$HOME/.tarnel/pieces" "$HOME/.tarnel/logs"
  printf '{"Themes": {"Pieces": "own.png"}, "Mine": {"a": "b"}}\n' \
    >"$HOME/.tarnel/config.json"
  cp "$TARNEL_SOURCE_DIR/assets/pieces/ruby_pearl.png" "$HOME/.tarnel/pieces/own.png"
  echo "what the last run logged" >"$HOME/.tarnel/logs/tarnel.txt"
  printf '[Event "?"]\n[White "?"]\n[Black "?"]\n[Result "*"]\n\n1. d4 d5 *\n' \
    >"$HOME/.tarnel/recovery.pgn"
}
old_home
open_board "$work"
answer r  # the game the old home kept, restored
expect_board 5 +d4 +d5 -d2 -d7
screenshot migrated
press "$FRAME" ctrl+q
answer d
wait_exit
[ "$(moved_told "$E2E_OUTPUT_DIR/stdout.txt" "$E2E_OUTPUT_DIR/stderr.txt")" -eq 1 ] ||
  fail "the move was not told once"
[ ! -e "$HOME/.tarnel" ] || fail "~/.tarnel is still there"
grep -q '"a": "b"' "$HOME/.config/tarnel/config.json" || fail "the user's own block was lost"
cmp -s "$TARNEL_SOURCE_DIR/assets/pieces/ruby_pearl.png" "$HOME/.local/share/tarnel/pieces/own.png" ||
  fail "the own theme was not moved"
grep -rqx "what the last run logged" "$HOME/.local/state/tarnel/logs" || fail "the old log was lost"
start_tarnel "$work"
FRAME=$(wait_window Tarnel)
press "$FRAME" ctrl+q
wait_exit
[ "$(moved_told "$E2E_OUTPUT_DIR/stdout.txt" "$E2E_OUTPUT_DIR/stderr.txt")" -eq 0 ] ||
  fail "the second start told a move again"

# A kill -9 at any moment of the move loses nothing: every file is in its old place or its
# new one, whole, and the next start finishes the move. Many entries make the move long
# enough to be stopped in the middle now and then; the check holds wherever it stops.
many_files_home() {
  new_home
  mkdir -p "$HOME/.tarnel/pieces" "$HOME/.local/share/tarnel/pieces"
  echo '{"Mine": {"a": "b"}}' >"$HOME/.tarnel/config.json"
  for n in $(seq 1 1500); do
    echo "$n" >"$HOME/.tarnel/note-$n.txt"
    echo "$n" >"$HOME/.tarnel/pieces/sheet-$n.png"
  done
  echo "already there" >"$HOME/.local/share/tarnel/pieces/mine.png"
}
each_file_once() {
  local found
  found=$(cd "$HOME" && { grep -r . .tarnel .config/tarnel .local/share/tarnel 2>/dev/null || true; } |
    awk -F: '{
      entry = $1
      sub(/^(\.tarnel|\.config\/tarnel|\.local\/share\/tarnel)\//, "", entry)
      if (entry !~ /^(note-|pieces\/sheet-)[0-9]+\./) next
      number = entry
      gsub(/[^0-9]/, "", number)
      if (number != $2) wrong = wrong " " $1
      if (seen[entry]++) wrong = wrong " twice:" entry
    } END { print length(seen) wrong }')
  [ "$found" = 3000 ] || fail "not every file is once in its old or its new place, whole: $found"
  [ "$(cat "$HOME/.local/share/tarnel/pieces/mine.png")" = "already there" ] ||
    fail "a file already in the new folder was changed"
}
many_files_home
stopped_midway=0
for delay in 0.05 0.1 0.2 0.3 0.4 0.5 0.7 1.0; do
  (cd "$work" && exec "$TARNEL_BIN") >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"  # where the move is stopped, not a wait for it
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  each_file_once
  if [ -e "$HOME/.tarnel/note-1500.txt" ] && [ ! -e "$HOME/.tarnel/note-1.txt" ]; then
    stopped_midway=$((stopped_midway + 1))
  fi
done
echo "stopped in the middle of the move $stopped_midway times of 8"
open_board "$work"
press "$FRAME" ctrl+q
wait_exit
each_file_once
[ ! -e "$HOME/.tarnel" ] || fail "the move was not finished after the kills"
grep -q '"a": "b"' "$HOME/.config/tarnel/config.json" || fail "the settings were lost"

# Two windows started at once on an old home: one moves it, the other finds it moved.
many_files_home
for n in 1 2; do
  (cd "$work" && exec "$TARNEL_BIN") >"$E2E_TMP/out$n.txt" 2>&1 &
  eval "pid$n=$!"
done
TARNEL_PID=$pid2
wait_for 30 xdotool search --onlyvisible --pid "$pid1" || fail "the first window did not open"
wait_for 30 xdotool search --onlyvisible --pid "$pid2" || fail "the second window did not open"
each_file_once
[ ! -e "$HOME/.tarnel" ] || fail "~/.tarnel is still there"
[ "$(moved_told "$E2E_TMP/out1.txt" "$E2E_TMP/out2.txt")" -eq 1 ] ||
  fail "the move was told by $(moved_told "$E2E_TMP/out1.txt" "$E2E_TMP/out2.txt") windows, not one"
kill "$pid1" "$pid2"
wait "$pid1" 2>/dev/null || true
wait_exit
echo "XDG folders test passed"
