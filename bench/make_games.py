#!/usr/bin/env python3
"""Writes a PGN file of Stockfish self-play games for the notation benchmark.

Each game opens with a few random legal moves (Stockfish's "go perft 1" lists them), then
Stockfish plays both sides at a tiny node limit until the game ends or reaches the ply cap.
The moves are written in long algebraic notation and pgn-extract turns the file into
standard export format with SAN, as another program's output.

  bench/make_games.py OUT.pgn [GAMES] [WORKERS]
"""

import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

STOCKFISH = "/usr/games/stockfish"
PGN_EXTRACT = "/usr/games/pgn-extract"
MAX_PLIES = 240


class Engine:
    def __init__(self):
        self.proc = subprocess.Popen([STOCKFISH], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)
        self.send("uci")
        self.wait("uciok")
        self.send("setoption name Threads value 1")
        self.send("setoption name Hash value 1")

    def send(self, line):
        self.proc.stdin.write(line + "\n")

    def wait(self, start):
        lines = []
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("stockfish ended")
            lines.append(line.strip())
            if line.startswith(start):
                return lines

    def legal(self, moves):
        self.send("position startpos moves " + " ".join(moves))
        self.send("go perft 1")
        lines = self.wait("Nodes searched")
        return [l.split(":")[0] for l in lines if ":" in l and not l.startswith("Nodes")]

    def best(self, moves, nodes):
        self.send("position startpos moves " + " ".join(moves))
        self.send("go nodes %d" % nodes)
        line = self.wait("bestmove")[-1].split()
        return None if len(line) < 2 or line[1] == "(none)" else line[1]

    def close(self):
        self.send("quit")
        self.proc.wait()


def play(seed_and_count):
    seed, count = seed_and_count
    rng = random.Random(seed)
    engine = Engine()
    games = []
    for _ in range(count):
        engine.send("ucinewgame")
        moves = []
        for _ in range(rng.randint(2, 8)):
            legal = engine.legal(moves)
            if not legal:
                break
            moves.append(rng.choice(legal))
        while len(moves) < MAX_PLIES:
            move = engine.best(moves, rng.randint(8, 40))
            if move is None:
                break
            moves.append(move)
        games.append(moves)
    engine.close()
    return games


def main():
    out = sys.argv[1]
    total = int(sys.argv[2]) if len(sys.argv) > 2 else 5000
    workers = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    shares = [(k, total // workers + (1 if k < total % workers else 0)) for k in range(workers)]
    with ProcessPoolExecutor(workers) as pool:
        games = [g for part in pool.map(play, shares) for g in part]
    with tempfile.NamedTemporaryFile("w", suffix=".pgn", delete=False) as raw:
        for number, moves in enumerate(games, 1):
            raw.write('[Event "tarnel bench"]\n[Site "?"]\n[Date "????.??.??"]\n')
            raw.write('[Round "%d"]\n[White "Stockfish"]\n[Black "Stockfish"]\n' % number)
            raw.write('[Result "*"]\n\n%s *\n\n' % " ".join(moves))
    subprocess.run([PGN_EXTRACT, "-s", "--fixresulttags", "-o", out, raw.name], check=True)
    os.unlink(raw.name)


if __name__ == "__main__":
    main()
