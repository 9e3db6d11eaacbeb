#!/usr/bin/env python3
"""Writes whole games played by an engine from every opening line of a PGN file, for the
database's figures where no corpus of real games is at hand: each line of the openings file
(by default pgn-extract's eco.pgn) is played on by the engine at a small number of nodes a
move, to a mate, a draw it sees, or a ply limit. Its moves are written in long algebraic
notation; pgn-extract turns them into SAN, which make_database.py then takes as its source.

  bench/make_engine_games.py OUT.pgn [ENGINE] [OPENINGS.pgn] [NODES] [WORKERS]
"""

import concurrent.futures
import subprocess
import sys

MOST_PLIES = 160


def opening_lines(path):
    out = subprocess.run(["/usr/games/pgn-extract", "-Wuci", "--notags", "-s", path],
                         capture_output=True, text=True, check=True).stdout
    return [line.replace("*", "").split() for line in out.splitlines() if line.strip()]


class Engine:
    def __init__(self, path):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)
        self.send("uci")
        self.wait("uciok")
        self.send("setoption name Threads value 1")
        self.send("setoption name Hash value 16")

    def send(self, line):
        self.process.stdin.write(line + "\n")

    def wait(self, word):
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the engine ended")
            if line.startswith(word):
                return line

    def best(self, moves, nodes):
        self.send("position startpos moves " + " ".join(moves))
        self.send("go nodes %d" % nodes)
        score = 0
        while True:
            line = self.process.stdout.readline().split()
            if not line:
                raise RuntimeError("the engine ended")
            if "cp" in line:
                score = int(line[line.index("cp") + 1])
            elif "mate" in line:
                score = 100000 if int(line[line.index("mate") + 1]) > 0 else -100000
            if line[0] == "bestmove":
                return line[1], score


def play(engine_path, lines, nodes):
    engine = Engine(engine_path)
    games = []
    for moves in lines:
        moves = list(moves)
        result = "1/2-1/2"
        while len(moves) < MOST_PLIES:
            move, score = engine.best(moves, nodes)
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
    engine.send("quit")
    return games


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    engine = sys.argv[2] if len(sys.argv) > 2 else "/usr/games/stockfish"
    openings = sys.argv[3] if len(sys.argv) > 3 else "/usr/share/pgn-extract/eco.pgn"
    nodes = int(sys.argv[4]) if len(sys.argv) > 4 else 2000
    workers = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    lines = opening_lines(openings)
    shares = [lines[k::workers] for k in range(workers)]
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        played = list(pool.map(lambda share: play(engine, share, nodes), shares))
    long_algebraic = out + ".lalg"
    with open(long_algebraic, "w") as f:
        f.write("\n".join(game for share in played for game in share))
    subprocess.run(["/usr/games/pgn-extract", "-s", "-Wsan", "--nocomments", "-o", out,
                    long_algebraic], check=True)


if __name__ == "__main__":
    main()
