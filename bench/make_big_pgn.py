#!/usr/bin/env python3
"""Writes a large PGN file for the index benchmark from the test fixtures: their games over
and over, each copy with players, rounds, dates, Elo ratings and ECO codes of its own, and a
clock comment after every move and a glyph now and then, as a server's export has them.

  bench/make_big_pgn.py OUT.pgn [GAMES]
"""

import os
import re
import sys

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "pgn",
                        "fixtures")
SOURCES = ["selfplay.pgn"]
TOKEN = re.compile(r"\{[^}]*\}|\S+")
RESULTS = {"1-0", "0-1", "1/2-1/2", "*"}


def games_of(text):
    """Each game as (movetext tokens, result), comments and tags left out."""
    games = []
    for block in re.split(r"\n\s*\n(?=\[)", text.lstrip("\ufeff")):
        lines = block.strip().splitlines()
        moves = " ".join(line for line in lines if not line.startswith("["))
        tokens = [re.sub(r"^\d+\.+", "", t) for t in TOKEN.findall(moves)
                  if not t.startswith("{") and not t.startswith("$")]
        tokens = [t for t in tokens if t and t not in "()"]
        if tokens and tokens[-1] in RESULTS:
            games.append((tokens[:-1], tokens[-1]))
    return games


def wrapped(tokens, width=79):
    lines, line = [], ""
    for token in tokens:
        if line and len(line) + 1 + len(token) > width:
            lines.append(line)
            line = token
        else:
            line = f"{line} {token}" if line else token
    lines.append(line)
    return "\n".join(lines)


def game_text(number, moves, result):
    tags = [("Event", f"Bench Open {number % 37}"), ("Site", "Anytown"),
            ("Date", f"{1990 + number % 35}.{1 + number % 12:02}.{1 + number % 28:02}"),
            ("Round", str(1 + number % 11)), ("White", f"Player {number % 997}, A."),
            ("Black", f"Player {(number * 7) % 991}, B."), ("Result", result),
            ("WhiteElo", str(1800 + number % 900)), ("BlackElo", str(1750 + number % 950)),
            ("ECO", f"{'ABCDE'[number % 5]}{number % 100:02}"),
            ("TimeControl", "180+2")]
    tokens = []
    seconds = 180
    for ply, move in enumerate(moves):
        if ply % 2 == 0:
            tokens.append(f"{ply // 2 + 1}.")
        tokens.append(move)
        if ply % 13 == 5:
            tokens.append("$1")
        seconds = max(1, seconds - (ply * 7 + number) % 5)
        tokens.append(f"{{ [%clk 0:{seconds // 60:02}:{seconds % 60:02}] }}")
    tokens.append(result)
    header = "\n".join(f'[{name} "{value}"]' for name, value in tags)
    return f"{header}\n\n{wrapped(tokens)}\n\n"


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    games = []
    for name in SOURCES:
        with open(os.path.join(FIXTURES, name), encoding="utf-8") as source:
            games += games_of(source.read())
    with open(out, "w", encoding="utf-8") as target:
        for number in range(count):
            moves, result = games[number % len(games)]
            target.write(game_text(number, moves, result))


if __name__ == "__main__":
    main()
