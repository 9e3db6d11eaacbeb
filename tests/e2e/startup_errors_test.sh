#!/usr/bin/env bash
# A start that cannot read a configuration file ends with a clear error on standard error
# and in a message box, status 1, and the file untouched.
source "$(dirname "$0")/lib.sh"
export E2E_ENGINES=found  # the homes are as each case makes them

start_xvfb

# expect_start_error NAME WORKDIR FILE TEXT: start from WORKDIR, see the error naming FILE
# and TEXT, dismiss the box, and find FILE as it was.
expect_start_error() {
  local name=$1 workdir=$2 file=$3 text=$4
  cp -a "$file" "$E2E_TMP/before"
  start_tarnel "$workdir"
  box=$(wait_window "Tarnel cannot start")
  screenshot "$name"
  main_window >/dev/null && fail "$name: the main window opened"
  press "$box" Return
  wait_exit
  [ "$TARNEL_STATUS" -eq 1 ] || fail "$name: tarnel ended with status $TARNEL_STATUS, not 1"
  grep -qF "$file" "$E2E_OUTPUT_DIR/stderr.txt" || fail "$name: the error does not name $file"
  grep -qF "$text" "$E2E_OUTPUT_DIR/stderr.txt" || fail "$name: the error does not say \"$text\""
  cp "$E2E_OUTPUT_DIR/stderr.txt" "$E2E_OUTPUT_DIR/$name.stderr.txt"
  diff -r "$E2E_TMP/before" "$file" >/dev/null || fail "$name: $file was changed"
  rm -rf "$E2E_TMP/before"
}

# A home that is missing is made with its parents; one that cannot be written leaves the
# program on its defaults, and it says once which folder it could not write.
new_home
export HOME=$HOME/missing/deeper
start_tarnel "$(new_dir work0)"
window=$(wait_window Tarnel)
[ -d "$HOME/.local/state/tarnel/logs" ] || fail "the missing home was not made"
press "$window" ctrl+q
wait_exit
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS in a missing home"

new_home
mkdir -p "$HOME/.config"
echo "a plain file" >"$HOME/.config/tarnel"
start_tarnel "$(new_dir work1)"
window=$(wait_window Tarnel)
screenshot unwritable_home
press "$window" ctrl+q
wait_exit
[ "$TARNEL_STATUS" -eq 0 ] || fail "tarnel ended with status $TARNEL_STATUS in an unwritable home"
told=$(cat "$E2E_OUTPUT_DIR/stdout.txt" "$E2E_OUTPUT_DIR/stderr.txt" |
  grep -c "Tarnel cannot write to the folder \"$HOME/.config/tarnel\"" || true)
[ "$told" -eq 1 ] || fail "the unwritable folder was told $told times, not once"
[ "$(cat "$HOME/.config/tarnel")" = "a plain file" ] || fail "the plain file in the home was changed"

new_home
mkdir -p "$HOME/.config/tarnel"
printf '{"BoardPanel": {"EngineMoveTime": "1000",\n' >"$HOME/.config/tarnel/config.json"
expect_start_error broken_config_json "$(new_dir work2)" "$HOME/.config/tarnel/config.json" \
  "cannot be read"

new_home
mkdir -p "$HOME/.config/tarnel/config.json"
expect_start_error config_json_is_a_directory "$(new_dir work4)" "$HOME/.config/tarnel/config.json" \
  "it is not a regular file"

# The JSON reader would overflow its stack on a file this deep: it is refused before parsing.
new_home
mkdir -p "$HOME/.config/tarnel"
{ printf '{"a":'; head -c 39999 /dev/zero | tr '\0' '['; head -c 39999 /dev/zero | tr '\0' ']'; printf '}'; } \
  >"$HOME/.config/tarnel/config.json"
expect_start_error deep_config_json "$(new_dir work5)" "$HOME/.config/tarnel/config.json" \
  "nested 40000 levels deep, more than the limit of 64"

new_home
work=$(new_dir work3)
mkdir -p "$work/assets"
echo '{"BoardPanel": [' >"$work/assets/config"
cd "$work"  # the data root "assets" is relative, and so is the file the error names
expect_start_error broken_default_config "$work" "assets/config" "cannot be read"

echo "start-up errors test passed"
