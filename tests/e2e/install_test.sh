#!/usr/bin/env bash
# Installed into a temporary prefix, tarnel runs from any directory: it answers --version
# and --help without a display, refuses a bad option with status 2, draws its board from
# the installed sheets in a window with its icon, starts from the position --fen gives,
# lists the installed themes, and lets Stockfish play Black when started with --engine. The desktop entry and the AppStream metadata are valid.
# Under LANG=fr_FR.UTF-8 it speaks French from the installed catalogue.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

BUILD_DIR=$(dirname "$TARNEL_BIN")

prefix=$(new_dir prefix)
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$E2E_OUTPUT_DIR/install.txt" ||
  fail "cmake --install failed: $(cat "$E2E_OUTPUT_DIR/install.txt")"
share=$prefix/share
for file in bin/tarnel share/tarnel/config share/tarnel/pieces/mirel_bases.png \
  share/tarnel/boards/mirel_green.png share/applications/tarnel.desktop \
  share/metainfo/org.tarnel.Tarnel.metainfo.xml share/icons/hicolor/scalable/apps/tarnel.svg \
  share/icons/hicolor/{48x48,128x128,256x256}/apps/tarnel.png share/man/man6/tarnel.6.gz \
  share/doc/tarnel/copyright share/doc/tarnel/changelog.gz \
  share/locale/{de,fr,es}/LC_MESSAGES/tarnel.mo; do
  [ -f "$prefix/$file" ] || fail "the install has no $file"
done
for tool in tarnel-pgn tarnel-match; do
  if [ -x "$BUILD_DIR/$tool" ]; then
    for file in bin/$tool share/man/man6/$tool.6.gz; do
      [ -f "$prefix/$file" ] || fail "the install has no $file"
    done
  fi
done
for side in 48 128 256; do
  [ "$(identify -format '%wx%h' "$share/icons/hicolor/${side}x$side/apps/tarnel.png")" = "${side}x$side" ] ||
    fail "the ${side}-pixel icon has another size"
done
desktop-file-validate "$share/applications/tarnel.desktop" || fail "the desktop entry is not valid"
grep -qx 'Categories=Game;BoardGame;' "$share/applications/tarnel.desktop" ||
  fail "the desktop entry is not in Game;BoardGame;"
appstreamcli validate --no-net "$share/metainfo/org.tarnel.Tarnel.metainfo.xml" >/dev/null ||
  fail "the AppStream metadata is not valid"

TARNEL_BIN=$prefix/bin/tarnel
elsewhere=$(new_dir elsewhere)
cd "$elsewhere"
new_home

version=$(env -u DISPLAY "$TARNEL_BIN" --version) || fail "--version ended with status $?"
[[ $version =~ ^tarnel\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed \"$version\""
help=$(env -u DISPLAY "$TARNEL_BIN" --help) || fail "--help ended with status $?"
for option in --help --version --engine --fen; do
  grep -q -- "$option" <<<"$help" || fail "--help does not mention $option"
done

# A refused command line: status 2, a sentence and the usage on standard error, nothing on
# standard output and no window (the program ends before it connects to the display).
refuse() {  # refuse SENTENCE OPTION...
  local sentence=$1 status=0
  shift
  "$TARNEL_BIN" "$@" >"$E2E_OUTPUT_DIR/refused.out" 2>"$E2E_OUTPUT_DIR/refused.err" || status=$?
  [ "$status" -eq 2 ] || fail "$* ended with status $status, not 2"
  [ ! -s "$E2E_OUTPUT_DIR/refused.out" ] || fail "$* printed on standard output"
  grep -qF "$sentence" "$E2E_OUTPUT_DIR/refused.err" || fail "$* did not say \"$sentence\""
  grep -q '^Usage: tarnel' "$E2E_OUTPUT_DIR/refused.err" || fail "$* did not show the usage"
}
refuse "Unknown long option 'no-such-option'" --no-such-option
refuse "is not a valid FEN" --fen "rnbqkbnr/pppppppp/8/8 w KQkq - 0 1"
refuse "cannot be played: Black is in check but White is to move." \
  --fen "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1"
refuse "The engine \"$elsewhere/none\" does not exist." --engine "$elsewhere/none"

start_xvfb
# The squares' colours as the installed sheet has them: the fallback squares differ.
BOARD_SHEET=$share/tarnel/boards/mirel_green.png
DARK_RGB=$(rgb_at "$BOARD_SHEET" 100 100 | tr ' ' ,)
LIGHT_RGB=$(rgb_at "$BOARD_SHEET" 300 100 | tr ' ' ,)
# The game starts from the position given: White has no rook on h1.
start_tarnel "$elsewhere" --engine /usr/games/stockfish \
  --fen "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w Qkq - 0 1"
FRAME=$(wait_window Tarnel)
wait_board
((SQUARE >= 64)) || fail "the squares are $SQUARE pixels wide on a 1280 x 1024 screen, fewer than 64"
expect_board 5 +e2 +e7 +a1 +h8 +g1 -h1 -e4 -e5
log=$HOME/.local/state/tarnel/logs/tarnel.txt
[ -f "$log" ] || fail "no log at $log"
! grep -q "No default sheet" "$log" || fail "the installed sheets were not found: $(grep 'No default sheet' "$log")"

# Stockfish answers 1. e4; its move shows on the board.
play e2e4
traces=$HOME/.local/state/tarnel/logs/engines_traces.txt
wait_for 15 grep -q 'bestmove' "$traces" || fail "Stockfish gave no move after e2e4"
answer=$(grep -o 'bestmove [a-h][1-8][a-h][1-8]' "$traces" | head -n1 | cut -d' ' -f2)
expect_board 5 +e4 "-${answer:0:2}" "+${answer:2:2}"

# The Pieces menu lists the installed sheets: one of them redraws the king.
screenshot before_theme
read -r kx ky < <(square_origin e1)
king_area="${SQUARE}x$SQUARE+$kx+$ky"
changed=0
for item in 1 2 3 4; do
  choose_menu_item "$FRAME" "$MENU_PIECES_X" "$(item_y "$item")"
  if wait_region before_theme "theme$item" "$king_area" differs 2; then
    changed=1
    break
  fi
done
((changed)) || fail "no installed piece theme changed the king"

# The window carries the installed icon, and About shows it.
# Read whole first: grep -q would end the pipe early and xprop's broken pipe fail it.
icons=$(xprop -id "$FRAME" _NET_WM_ICON)
grep -q 'Icon (128 x 128)' <<<"$icons" || fail "the window has no icon of 128 pixels"
choose_menu_item "$FRAME" "$MENU_HELP_X" "$(item_y 3)"  # Help > About, after Contents and Keyboard shortcuts
about=$(wait_window "About Tarnel" 5)
screenshot about
press "$about" Escape
wait_window_gone "About Tarnel"
kill -TERM "$TARNEL_PID"  # the game played is kept, in a home the next start does not see
wait_exit

# The installed catalogues are found beside the installed program.
new_home
LANG=fr_FR.UTF-8 start_tarnel "$elsewhere"
FRAME=$(wait_window Tarnel)
title=$(main_title "$FRAME")
[ "$title" = "Nouvelle partie — Tarnel" ] || fail "the installed program in French is titled \"$title\""
press "$FRAME" ctrl+q
wait_exit
echo "install test passed: squares of $SQUARE pixels, Stockfish answered $answer"
