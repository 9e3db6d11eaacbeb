#!/usr/bin/env bash
# A game against Stockfish through the window until a result, White (the user) on 1 + 0 and
# Stockfish on 5 + 0, so that it thinks long enough for a premove: a move by two clicks, a
# typed move, a premove played as soon as Stockfish has moved, then White's flag falls. The
# game saved holds its time control, its end and a clock after every move, which tarnel-pgn
# and pgn-extract read back; stepping back shows the clocks the record notes.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

PGN_EXTRACT=/usr/games/pgn-extract
require_program "$PGN_EXTRACT"
new_stockfish_session player
# Stockfish whose second answer waits until the premove is set, so that the premove is made
# while the engine thinks however busy the machine is.
cat >"$work/player" <<ENGINE
#!/bin/sh
tee -a "$work/received.txt" | $STOCKFISH | {
  answers=0
  while IFS= read -r line; do
    case "\$line" in
      bestmove*)
        answers=\$((answers + 1))
        if [ "\$answers" -eq 2 ]; then
          until grep -q 'Premove set' "$HOME/.local/state/tarnel/logs/tarnel.txt"; do sleep 0.05; done
        fi ;;
    esac
    printf '%s\n' "\$line"
  done
} | tee -a "$work/answered.txt"
ENGINE
write_config "{ \"BoardPanel\": { \"EnginePath\": \"$work/player\" }, \"Play\": { \"Kind\": \"clock\", \"White\": \"60\", \"Black\": \"300\" } }"
log=$HOME/.local/state/tarnel/logs/tarnel.txt
traces=$HOME/.local/state/tarnel/logs/engines_traces.txt

open_board "$work"
wait_for 10 grep -q '^ucinewgame' "$work/received.txt" || fail "Stockfish was not started"
answers() { grep -c '^bestmove' "$work/answered.txt" 2>/dev/null || true; }

# Two clicks: the pawn, then its square.
click_square 1 e2
click_square 1 e4
expect_board 5 +e4 -e2
wait_for 30 bash -c "[ \$(grep -c '^bestmove' '$work/answered.txt') -ge 1 ]" || fail "no answer to e4"
grep -q '^go ' "$work/received.txt" || fail "no search"
# Black's clock runs from White's move on, also while a slow engine is still starting.
first_go=$(grep '^go ' "$work/received.txt" | head -n1)
[[ $first_go =~ ^go\ wtime\ [0-9]+\ btime\ ([0-9]+)\ winc\ 0\ binc\ 0$ ]] &&
  ((BASH_REMATCH[1] <= 300000 && BASH_REMATCH[1] > 240000)) ||
  fail "the search was not given the clocks: $first_go"

# A typed move, then a premove while Stockfish thinks.
press "$FRAME" shift+n f 3 Return
expect_board 5 +f3 -g1
wait_for 5 bash -c "[ \$(grep -c '^go ' '$work/received.txt') -ge 2 ]" || fail "no second search"
(($(answers) < 2)) || fail "Stockfish answered before the premove could be made"
drag 1 b1 c3
wait_for 10 grep -q 'Premove set: b1c3' "$log" || fail "the premove was not taken"
wait_for 30 grep -q 'Premove played: b1c3' "$log" || fail "the premove was not played"
expect_board 5 +c3 -b1
screenshot premove

# The premove follows the engine's answer: the time between the answer's line read and
# the premove played, from the two logs' time stamps.
stamp_ms() { sed -E 's/^\[[^ ]+ ([0-9:.]+)\].*/\1/' | awk -F: '{ printf "%.3f\n", ($1 * 3600 + $2 * 60 + $3) * 1000 }'; }
answered=$(grep 'bestmove' "$traces" | sed -n 2p | stamp_ms)
premoved=$(grep 'Premove played: b1c3' "$log" | stamp_ms)
echo "premove played $(awk -v a="$answered" -v p="$premoved" 'BEGIN { printf "%.1f", p - a }') ms after the engine's answer was read"

# White plays no more: its flag falls within its minute.
info=$(wait_window Info 100)
screenshot flag
grep -q 'Announced: White lost on time' "$log" || fail "the flag fall was not announced"
xdotool windowfocus --sync "$info"
xdotool key Return
wait_window_gone Info

pgn=$work/clock.pgn
save_as "$pgn"
cp "$pgn" "$E2E_OUTPUT_DIR/clock.pgn"
grep -qF '[TimeControl "?"]' "$pgn" || fail "no TimeControl tag for sides on different clocks"
grep -qF '[Termination "time forfeit"]' "$pgn" || fail "no Termination tag"
grep -qF '[Result "0-1"]' "$pgn" || fail "the result is not White's loss"
tool=$(dirname "$TARNEL_BIN")/tarnel-pgn
plies=$("$tool" --uci "$pgn" | wc -w)
((plies >= 4)) || fail "too few moves saved ($plies)"
clocks=$("$tool" --pgn "$pgn" | grep -o '\[%clk [0-9]:[0-9][0-9]:[0-9][0-9]\]' | wc -l)
[ "$clocks" -eq "$plies" ] || fail "tarnel-pgn reads $clocks clocks for $plies moves"
extracted=$("$PGN_EXTRACT" -s -w1000 "$pgn" | grep -o '\[%clk [0-9]:[0-9][0-9]:[0-9][0-9]\]' | wc -l)
[ "$extracted" -eq "$plies" ] || fail "pgn-extract reads $extracted clocks for $plies moves"

# Flip: the clocks change places with their players (White's has run out, Black's not).
# The clocks stand left of the board.
top="${BOARD_X}x56+0+$BOARD_Y"
screenshot ended
press "$FRAME" ctrl+f
wait_region ended flipped "$top" differs 5 || fail "the clocks did not follow Flip"
press "$FRAME" ctrl+f
wait_region ended flag "$top" same 5 || fail "the clocks did not come back with Flip"

# Stepping back shows the clocks noted with the moves, not the clocks at the end.
press "$FRAME" Home Right Right
wait_region flag stepped "${BOARD_X}x$((8 * SQUARE))+0+$BOARD_Y" differs 5 ||
  fail "the clocks did not change when stepping back"
echo "clock game passed"
