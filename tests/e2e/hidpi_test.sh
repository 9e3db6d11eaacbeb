#!/usr/bin/env bash
# On a screen that GTK doubles (GDK_SCALE=2) the board is drawn at the screen's own pixels:
# the edge of a piece against its square is as sharp, in screen pixels, as at scale 1, where
# a board drawn at half the pixels and doubled shows edges twice as wide. Measured on
# screenshots under openbox: along the row through the middle of each black pawn's square,
# the pixels between the square's colour and the pawn's black.
E2E_SCREEN=2560x2048x24
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

# The median over the eight black pawns of the pixels, along the row through the middle of
# the pawn's square from its left edge to its centre, whose grey lies strictly between a
# tenth and nine tenths of the way from the darkest to the lightest.
pawn_edge_width() {  # pawn_edge_width SHOT
  local x y widths=()
  for file in a b c d e f g h; do
    read -r x y < <(square_origin "${file}7")
    widths+=("$(convert "$(shot_file "$1")" -crop "$((SQUARE / 2))x1+$x+$((y + SQUARE / 2))" +repage \
      -colorspace gray txt:- | awk -F'[(,)]' 'NR > 1 { v[n++] = $3 } END {
        lo = v[0]; hi = v[0]
        for (i = 0; i < n; i++) { if (v[i] < lo) lo = v[i]; if (v[i] > hi) hi = v[i] }
        for (i = 0; i < n; i++) if (v[i] > lo + 0.1 * (hi - lo) && v[i] < hi - 0.1 * (hi - lo)) c++
        print c + 0 }')")
  done
  printf '%s\n' "${widths[@]}" | sort -n | sed -n 4p
}

start_xvfb
declare -A width square
for scale in 1 2; do
  new_home
  export GDK_SCALE=$scale
  open_board "$(new_workdir "work-$scale")"
  wait_still "scale-$scale"
  locate_board "scale-$scale"
  width[$scale]=$(pawn_edge_width "scale-$scale")
  square[$scale]=$SQUARE
  kill "$TARNEL_PID"
  wait_exit
done
unset GDK_SCALE
echo "pawn edges: ${width[1]} pixels at scale 1 (squares of ${square[1]}), ${width[2]} at scale 2 (${square[2]})"
((width[1] >= 1)) || fail "no edge measured at scale 1 (see $(shot_file scale-1))"
((width[2] <= width[1])) ||
  fail "the board at scale 2 is blurred: its edges are ${width[2]} pixels wide, ${width[1]} at scale 1 (see $(shot_file scale-2))"
