#!/usr/bin/env bash
# Game > Analyse game with Stockfish on a real game opened from the command line: the
# window stays usable while the engine searches (no dialog holds it, a step is shown at
# once), the blunder is marked "??" ($4), every searched position gets its evaluation, the
# game saved as PGN reads back with them, and the evaluation graph is drawn for it.
#
# The game: Légal's mate, as Kermur Sire de Légal is said to have played it against Saint
# Brie in Paris, 1750. 5... Bxd1?? takes the queen and walks into a mate in two; 5... dxe5
# had kept Black a pawn down only.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

STOCKFISH=/usr/games/stockfish
[ -x "$STOCKFISH" ] || fail "$STOCKFISH is not installed"
PGN_TOOL=$(dirname "$TARNEL_BIN")/tarnel-pgn

# The pixels of the graph's background colour on a screenshot.
graph_pixels() {  # graph_pixels SHOT
  convert "$(shot_file "$1")" -alpha off -fill white -opaque "rgb(60,60,60)" \
    -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}

# Copies the game (Ctrl+C) and prints the clipboard.
copied_game() {
  press "$FRAME" ctrl+c >/dev/null
  xclip -o -selection clipboard 2>/dev/null || true
}

# A finished game opened is told with a message box: it is closed when it comes.
close_end_message() {
  local box
  wait_for 5 xdotool search --onlyvisible --name '^Info$' || return 0
  box=$(xdotool search --onlyvisible --name '^Info$' | head -n1)
  press "$box" Return
  wait_window_gone Info
}

start_xvfb
new_home
work=$(new_workdir work)
cat >"$work/legal.pgn" <<'PGN'
[Event "Paris"]
[Site "Paris FRA"]
[Date "1750.??.??"]
[White "Kermur Sire de Legal"]
[Black "Saint Brie"]
[Result "1-0"]

1. e4 e5 2. Bc4 d6 3. Nf3 Bg4 4. Nc3 g6 5. Nxe5 Bxd1 6. Bxf7+ Ke7 7. Nd5# 1-0
PGN
start_tarnel "$work" "$work/legal.pgn"
FRAME=$(wait_window Tarnel)
wait_board
close_end_message
expect_board 10 +d5 -c3 +d1
screenshot unanalysed

# Game > Analyse game..., 0.3 s for each position.
press "$FRAME" alt+g a
dialog=$(wait_dialog "Analyse game")
xdotool windowfocus --sync "$dialog"
xdotool key --delay 50 ctrl+a
xdotool type --delay 20 "0.3"
xdotool key Return
wait_window_gone "Analyse game" 5

# The window is live: a step back is shown while the engine searches.
press "$FRAME" Left
expect_board 10 +c3 -d5
screenshot analysing
press "$FRAME" Right
expect_board 10 +d5 -c3

for ((n = 0; n < 120; n++)); do
  game=$(copied_game)
  grep -qF '[%eval' <<<"$game" && break
  sleep 0.5
done
grep -qF '[%eval' <<<"$game" || fail "the analysis marked nothing: $game"
movetext=$(tr '\n' ' ' <<<"$game")
grep -qE '5\.\.\. Bxd1 \$4 \{\[%eval #[0-9]+\]\}' <<<"$movetext" ||
  fail "5... Bxd1 is not marked as a blunder with White's mate: $movetext"
evals=$(grep -oF '[%eval' <<<"$game" | wc -l)
((evals >= 12)) || fail "only $evals positions have an evaluation: $movetext"

save_as "$work/analysed.pgn"
read_back=$("$PGN_TOOL" --pgn "$work/analysed.pgn") || fail "tarnel-pgn cannot read the saved game"
read_back=$(tr '\n' ' ' <<<"$read_back")
grep -qE 'Bxd1 \$4 \{\[%eval #[0-9]+\]\}' <<<"$read_back" ||
  fail "the saved game reads back without the blunder's mark: $read_back"
(($(grep -oF '[%eval' <<<"$read_back" | wc -l) == evals)) ||
  fail "the saved game reads back with other evaluations: $read_back"

# Opened again, the game's evaluations are drawn as the graph under the board.
reopen "$work" "$work/analysed.pgn"
close_end_message
for ((n = 0; n < 40; n++)); do
  screenshot reopened
  (($(graph_pixels reopened) > $(graph_pixels unanalysed) + 2000)) && break
  sleep 0.25
done
(($(graph_pixels reopened) > $(graph_pixels unanalysed) + 2000)) ||
  fail "no evaluation graph is drawn for the saved game (see reopened.png)"
echo "whole-game analysis test passed"
