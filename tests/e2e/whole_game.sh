# Sourced by a test that sets ENGINE: that engine, the engine for games of the kept engine
# list, plays Black a whole game through the window at 0.1 s a move, until the game's end
# is announced. White's moves come from a weak Stockfish (skill 0, depth 1), so that the game
# is short and legal whatever Black plays.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/board.sh"

require_program "$ENGINE"
require_program "$STOCKFISH"
new_session
mkdir -p "$HOME/.config/tarnel"
recording_engine "$work/player" "$ENGINE"
printf '{ "BoardPanel": { "EngineMoveTime": "100", "EnginePath": "" },
  "Engines": { "Filled": "yes", "Games": "Player", "List": [ { "Name": "Player", "Command": "%s" } ] } }\n' \
  "$work/player" >"$HOME/.config/tarnel/config.json"

open_board "$work"
wait_for 10 grep -q '^ucinewgame' "$work/received.txt" || fail "$ENGINE was not started"

answers() { grep -c '^bestmove' "$work/answered.txt" || true; }

moves=""
for ((ply = 0; ply < 150; ply++)); do
  white=$(best_move "$STOCKFISH" "setoption name Skill Level value 0
position startpos moves $moves
go depth 1")
  [ -n "$white" ] && [ "$white" != "(none)" ] || fail "no White move after $moves"
  before=$(answers)
  play "$white"
  if [ ${#white} -eq 5 ]; then
    click_square 1 "${white:2:2}"  # the picker's first square: a queen
    white=${white:0:4}q
  fi
  moves="$moves $white"
  # The game ends with White's move, or Black answers.
  for ((n = 0; n < 600; n++)); do
    window_shown Info && break 2
    (($(answers) > before)) && break
    sleep 0.1
  done
  (($(answers) > before)) || fail "$ENGINE did not answer $white (after$moves)"
  black=$(grep '^bestmove' "$work/answered.txt" | tail -n1 | cut -d' ' -f2 | tr -d '\r')
  moves="$moves $black"
  # White moves next once the board shows Black's answer, or the game's end is announced.
  for ((n = 0; n < 240; n++)); do
    window_shown Info && break 2
    screenshot answer
    ! occupied answer "${black:0:2}" && occupied answer "${black:2:2}" && continue 2
    sleep 0.25
  done
  fail "the board does not show $ENGINE's answer $black (see $(shot_file answer))"
done
info=$(wait_window Info 5)
screenshot end
echo "the game ended after $(wc -w <<<"$moves") plies:$moves"
xdotool windowfocus --sync "$info"
xdotool key Return
wait_window_gone Info
[ "$(grep -c '^go movetime 100' "$work/received.txt")" -ge 5 ] || fail "too few searches"
echo "whole game against $ENGINE passed"
