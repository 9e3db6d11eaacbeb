#!/usr/bin/env bash
# A Chess960 game started by its number through the Game menu, castled on both wings by
# hand (White's king onto its rook beside it, Black's long castling over two files), saved,
# and read back by tarnel-pgn with its Variant tag, its start position and its castling, and
# by pgn-extract with the same moves and position.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board.sh"

PGN_TOOL=$(dirname "$TARNEL_BIN")/tarnel-pgn
new_session
write_config '{ "BoardPanel": { "EnginePath": "" } }'

open_board "$work"
# Game > New Chess960 game..., the menu's seventh item; number 3 is BQNNRKRB.
choose_menu_item "$FRAME" "$MENU_GAME_X" "$(item_y 7)"
dialog=$(wait_window "New Chess960 game" 10)
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "3"
xdotool key Return
wait_window_gone "New Chess960 game"
wait_board
screenshot start

# 1. O-O (the king onto its rook on g1) Nb6 2. a3 Ne6 3. h3 O-O-O (the king onto e8).
play f1g1 c8b6 a2a3 d8e6 h2h3 f8e8
screenshot castled
save_as "$work/960.pgn"

grep -qx '\[Variant "Chess960"\]' "$work/960.pgn" || fail "the game was saved without its Variant tag"
grep -qx '\[FEN "bqnnrkrb/pppppppp/8/8/8/8/PPPPPPPP/BQNNRKRB w KQkq - 0 1"\]' "$work/960.pgn" ||
  fail "the game was saved without its start position"
grep -q '^1\. O-O Nb6 2\. a3 Ne6 3\. h3 O-O-O' "$work/960.pgn" || fail "the castling was not saved as O-O and O-O-O"
uci=$("$PGN_TOOL" --uci "$work/960.pgn") || fail "tarnel-pgn does not read the game: $uci"
[ "$uci" = "f1g1 c8b6 a2a3 d8e6 h2h3 f8e8" ] || fail "tarnel-pgn reads other moves: $uci"
fen=$("$PGN_TOOL" --fen "$work/960.pgn")
[ "$fen" = "bqkr2rb/pppppppp/1n2n3/8/8/P6P/1PPPPPP1/BQNNRRKB w - - 1 4" ] ||
  fail "tarnel-pgn reads another position: $fen"
# pgn-extract, a referee that reads Chess960, finds the same moves and the same position.
PGN_EXTRACT=/usr/games/pgn-extract
[ -x "$PGN_EXTRACT" ] || fail "$PGN_EXTRACT is not installed"
theirs=$("$PGN_EXTRACT" -s -Wuci "$work/960.pgn" | grep -v '^\[' | tr '\n' ' ' | sed 's/ *\* *$//; s/^ *//')
[ "$theirs" = "$uci" ] || fail "pgn-extract reads the moves \"$theirs\""
"$PGN_EXTRACT" -s -F "$work/960.pgn" | grep -qF "{ \"$fen\" }" ||
  fail "pgn-extract reads another position: $("$PGN_EXTRACT" -s -F "$work/960.pgn" | tail -n2)"
echo "Chess960 game started by number, castled on both wings, saved and read back"
