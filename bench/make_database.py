#!/usr/bin/env python3
"""Writes a large PGN database for the game list's tests and figures.

The moves come from the PGN files given (by default the self-play games of
tests/pgn/fixtures/selfplay.pgn), each game's movetext taken whole with its result; the tags
are made up per game: players with ratings, an event, a site, a date, a round and, for some
games, an ECO code. Every 500th game has no tags at all (as a study exported from a server),
and every 1000th holds an illegal move, so that a reader must skip it and go on.

  bench/make_database.py OUT.pgn [GAMES] [SOURCE.pgn...]
"""

import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_SOURCE = os.path.join(HERE, "..", "tests", "pgn", "fixtures", "selfplay.pgn")
PLAYERS = ["Adams, Michael", "Anand, Viswanathan", "Aronian, Levon", "Carlsen, Magnus",
           "Caruana, Fabiano", "Ding, Liren", "Firouzja, Alireza", "Giri, Anish",
           "Gukesh, Dommaraju", "Hou, Yifan", "Ju, Wenjun", "Karjakin, Sergey",
           "Kosteniuk, Alexandra", "Kramnik, Vladimir", "Nakamura, Hikaru", "Nepomniachtchi, Ian",
           "Polgar, Judit", "Rapport, Richard", "So, Wesley", "Topalov, Veselin",
           "Vachier-Lagrave, Maxime", "Wei, Yi"]
EVENTS = ["Tata Steel Masters", "Norway Chess", "Sinquefield Cup", "Candidates Tournament",
          "World Rapid", "Club Championship", "Olympiad", "Bundesliga"]
SITES = ["Wijk aan Zee NED", "Stavanger NOR", "Saint Louis USA", "Madrid ESP", "Chennai IND"]
ECOS = ["A04", "A45", "B01", "B12", "B33", "B90", "C42", "C65", "C89", "D37", "D85", "E60"]


def source_games(paths):
    """The movetext of each game of the files, results included."""
    games = []
    for path in paths:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for block in re.split(r"\n\s*\n(?=\[)", text):
            moves = "\n".join(line for line in block.splitlines() if not line.startswith("["))
            moves = moves.strip()
            if moves:
                games.append(moves)
    return games


MOVE = re.compile(r"^[KQRBNOa-h][^.]*$")


def with_clocks(rng, moves):
    """The movetext with a clock comment after each move."""
    words = []
    left = [300, 300]  # seconds, White's and Black's
    played = 0
    for word in moves.split():
        words.append(word)
        if MOVE.match(word):
            side = played % 2
            played += 1
            left[side] = max(1, left[side] - rng.randint(0, 9))
            words.append("{[%%clk 0:%02d:%02d]}" % divmod(left[side], 60))
    return " ".join(words)


def result_of(moves):
    for result in ("1-0", "0-1", "1/2-1/2", "*"):
        if moves.endswith(result):
            return result
    return "*"


def tags(rng, number, moves):
    white, black = rng.sample(PLAYERS, 2)
    year = rng.randint(1990, 2025)
    lines = [
        ("Event", rng.choice(EVENTS)),
        ("Site", rng.choice(SITES)),
        ("Date", "%d.%02d.%02d" % (year, rng.randint(1, 12), rng.randint(1, 28))),
        ("Round", "%d.%d" % (rng.randint(1, 13), rng.randint(1, 4))),
        ("White", white),
        ("Black", black),
        ("Result", result_of(moves)),
        ("WhiteElo", str(rng.randint(2200, 2850))),
        ("BlackElo", str(rng.randint(2200, 2850))),
    ]
    if number % 3 == 0:
        lines.append(("ECO", rng.choice(ECOS)))
    return "".join('[%s "%s"]\n' % tag for tag in lines)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    games = source_games(sys.argv[3:] or [DEFAULT_SOURCE])
    rng = random.Random(20261220)
    with open(out, "w", encoding="utf-8") as f:
        for number in range(1, count + 1):
            moves = with_clocks(rng, games[(number - 1) % len(games)])
            if number % 1000 == 0:
                f.write(tags(rng, number, "*") + "\n1. e4 e5 2. Ke3 *\n\n")
            elif number % 500 == 0:
                f.write(moves + "\n\n")
            else:
                f.write(tags(rng, number, moves) + "\n" + moves + "\n\n")


if __name__ == "__main__":
    main()
