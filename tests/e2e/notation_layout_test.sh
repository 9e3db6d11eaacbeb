#!/usr/bin/env bash
# A game with its players' tags and nested variations, as a book sets it: on the screenshot
# the header's rows stand above the first move, each variation starts a row of its own that
# begins further right the deeper it lies, and the line it left goes on at its own indent.
# A comment typed on two lines in the comment editor is saved with the game.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

new_session
cat >"$work/nested.pgn" <<'PGN'
[Event "Club championship"]
[Site "Townhall"]
[Date "2026.03.14"]
[White "Anna"]
[Black "Bert"]
[WhiteElo "2100"]
[BlackElo "2050"]
[Result "1-0"]

1. e4 e5 (1... c5 2. Nf3 (2. c3 d5) 2... d6) 2. Nf3 Nc6 1-0
PGN

# The bands of rows of a region holding text (any pixel darker than the list's light
# background), top to bottom, each as "TOP HEIGHT LEFT": its first row, its height and the
# left of its leftmost pixel, in the region's coordinates.
text_bands() {  # text_bands SHOT REGION
  convert "$E2E_OUTPUT_DIR/$1.png" -crop "$2" +repage -colorspace Gray -threshold 75% txt:- |
    awk -F'[,: ]+' 'NR > 1 && $0 ~ /gray\(0\)|#000000/ {
        if (!($2 in left) || $1 < left[$2]) left[$2] = $1
        if ($2 > last) last = $2
      }
      END {
        top = -1
        for (y = 0; y <= last + 1; y++) {
          if (y in left) {
            if (top < 0) { top = y; min = left[y] }
            if (left[y] < min) min = left[y]
          } else if (top >= 0) {
            print top, y - top, min
            top = -1
          }
        }
      }'
}

start_tarnel "$work" nested.pgn
FRAME=$(wait_window Tarnel)
wait_board
press "$FRAME" Home  # no move marked: the list holds text alone
wait_still settled
screenshot layout
read -r wx wy width _ < <(window_geometry "$FRAME")
left=$((BOARD_X + 8 * SQUARE + 30))
region="$((wx + width - left - 10))x$((BOARD_Y + 6 * SQUARE - wy))+$left+$wy"
mapfile -t all < <(text_bands layout "$region")
printf 'band: %s\n' "${all[@]}"
bands=()  # the rows of text; the rule under the header is one pixel high
for band in "${all[@]}"; do
  read -r _ height _ <<<"$band"
  ((height >= 5)) && bands+=("$band")
done
((${#bands[@]} >= 7)) || fail "expected the header's two rows and five rows of moves, saw ${#bands[@]} bands"
n=${#bands[@]}
read -r _ _ main1 <<<"${bands[n - 5]}"
read -r _ _ var1 <<<"${bands[n - 4]}"
read -r _ _ var2 <<<"${bands[n - 3]}"
read -r _ _ var1b <<<"${bands[n - 2]}"
read -r _ _ main2 <<<"${bands[n - 1]}"
((var1 >= main1 + 8)) || fail "the variation is not indented: $main1 then $var1"
((var2 >= var1 + 8)) || fail "the variation in it is not indented further: $var1 then $var2"
((var1b >= var1 - 2 && var1b <= var1 + 2)) || fail "the variation goes on at $var1b, not at its indent $var1"
((main2 >= main1 - 2 && main2 <= main1 + 2)) || fail "the main line goes on at $main2, not at $main1"
# The header: rows of text, then its rule, whole above the first move (none of its rows
# hidden under the list).
m=$((${#all[@]} - 5))
read -r _ rule _ <<<"${all[m - 1]}"
((rule <= 2 && m >= 3)) || fail "no header with its rule above the moves"

# A comment of two lines on 2. Nf3, typed in the comment editor: Return starts its second
# line, Ctrl+Return is done; the list shows it and the game is saved with it.
press "$FRAME" End Left
wait_still before_comment
press "$FRAME" ctrl+e
dialog=$(wait_window Comment 10)
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "Develops"
xdotool key Return
xdotool type --delay 20 "with tempo"
xdotool key ctrl+Return
wait_window_gone Comment
wait_region before_comment commented "$region" differs || fail "the comment is not in the list"
save_as "$work/commented.pgn"
saved_with_comment() { tr '\n' ' ' <"$work/commented.pgn" | grep -q '2\. Nf3 {Develops with tempo} 2\.\.\. Nc6'; }
wait_for 10 saved_with_comment || fail "the saved game lacks the comment: $(cat "$work/commented.pgn")"
press "$FRAME" ctrl+q
wait_exit 5
echo "notation layout test passed"
