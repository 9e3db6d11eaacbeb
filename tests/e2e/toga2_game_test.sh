#!/usr/bin/env bash
# Toga II plays a whole game through the window (see whole_game.sh).
ENGINE=/usr/games/toga2
source "$(dirname "$0")/whole_game.sh"
