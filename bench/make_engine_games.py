#!/usr/bin/env python3
"""Writes whole games played by an engine from every opening line of a PGN file, for the
database's figures where no corpus of real games is at hand: each line of the openings file
(by default pgn-extract's eco.pgn) is played on by Stockfish at a small number of nodes a
move, to a mate, a draw it sees, or a ply limit. Its moves are written in long algebraic
notation; pgn-extract turns them into SAN, which make_database.py then takes as its source.

  bench/make_engine_games.py OUT.pgn [OPENINGS.pgn] [NODES] [WORKERS]
"""

import concurrent.futures
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_games import PGN_EXTRACT, Engine  # noqa: E402

MOST_PLIES = 160


def opening_lines(path):
    out = subprocess.run([PGN_EXTRACT, "-Wuci", "--notags", "-s", path],
                         capture_output=True, text=True, check=True).stdout
    return [line.replace("*", "").split() for line in out.splitlines() if line.strip()]


def best(engine, moves, nodes):
    """The engine's move and its last score for the side to move (mates as +-100000)."""
    engine.send("position startpos moves " + " ".join(moves))
    engine.send("go nodes %d" % nodes)
    lines = engine.wait("bestmove")
    score = 0
    for words in (line.split() for line in lines):
        if "cp" in words:
            score = int(words[words.index("cp") + 1])
        elif "mate" in words:
            score = 100000 if int(words[words.index("mate") + 1]) > 0 else -100000
    return lines[-1].split()[1], score


def play(lines, nodes):
    engine = Engine()
    games = []
    for moves in lines:
        moves = list(moves)
        result = "1/2-1/2"
        while len(moves) < MOST_PLIES:
            move, score = best(engine, moves, nodes)
            white_to_move = len(moves) % 2 == 0
            white_score = score if white_to_move else -score
            if move == "(none)":
                result = ("0-1" if white_to_move else "1-0") if abs(score) >= 100000 else "1/2-1/2"
                break
            moves.append(move)
            if abs(white_score) > 900 and len(moves) > 40:
                result = "1-0" if white_score > 0 else "0-1"
                break
        games.append('[Result "%s"]\n\n%s %s\n' % (result, " ".join(moves), result))
    engine.close()
    return games


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    openings = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/pgn-extract/eco.pgn"
    nodes = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
    workers = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    lines = opening_lines(openings)
    shares = [lines[k::workers] for k in range(workers)]
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        played = list(pool.map(lambda share: play(share, nodes), shares))
    long_algebraic = out + ".lalg"
    with open(long_algebraic, "w") as f:
        f.write("\n".join(game for share in played for game in share))
    subprocess.run([PGN_EXTRACT, "-s", "-Wsan", "--nocomments", "-o", out,
                    long_algebraic], check=True)


if __name__ == "__main__":
    main()
