#!/usr/bin/env bash
# Stockfish plays a whole game through the window (see whole_game.sh).
ENGINE=/usr/games/stockfish
source "$(dirname "$0")/whole_game.sh"
