#!/usr/bin/env python3
"""Writes PGN files that stress a reader's limits, for measuring scripts.

  bench/make_hostile.py nested LEVELS OUT.pgn   variations nested LEVELS deep
  bench/make_hostile.py long PLIES OUT.pgn      one main line of PLIES half-moves
  bench/make_hostile.py comment BYTES OUT.pgn   one move and a comment of BYTES on one line

The moves are a dance of the g-knights (Nf3 Nf6 Ng1 Ng8 ...), legal for ever; each nested
variation replaces the dance's next move by another knight move from the same square.
"""

import sys

DANCE = ["Nf3", "Nf6", "Ng1", "Ng8"]
OTHER = ["Nh3", "Nh6", "Nd4", "Nd5"]  # from g1, g8, f3 and f6


def nested(levels, out):
    out.write('[Event "Nested variations"]\n\n')
    for ply in range(levels):
        out.write(OTHER[ply % 4] + " (" + DANCE[ply % 4] + " ")
    out.write(")" * levels + " *\n")


def long_game(plies, out):
    out.write('[Event "A long game"]\n\n')
    line = []
    for ply in range(plies):
        line.append(DANCE[ply % 4])
        if len(line) == 16:
            out.write(" ".join(line) + "\n")
            line = []
    out.write(" ".join(line) + " *\n")


def comment(size, out):
    out.write('[Event "A long comment"]\n\n1. e4 {')
    word = "word "
    out.write(word * (size // len(word)))
    out.write("} *\n")


def main():
    kind, count, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(path, "w") as out:
        {"nested": nested, "long": long_game, "comment": comment}[kind](count, out)


if __name__ == "__main__":
    main()
