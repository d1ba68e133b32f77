#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a large seeded case file for `kuvela-tool judge` to standard output.

    python3 scripts/judge_cases.py [POSITIONS] [SEED]   (default 200 positions, seed 31)

Each position is a middle game of 20 to 60 stones, clustered round the centre,
colours alternating, no stone put where it would make five or more (as the
engine benchmarks' random set). Every empty point of a position is one case,
with a problem number (7 and 102, the problems with replies of their own, one
case in four) and a move count 1..3 drawn for it: about 190 cases a position.
"""
import random
import sys

SIZE = 15
LINES = ((1, 0), (0, 1), (1, 1), (1, -1))


def makes_five(board, x, y, colour):
    for dx, dy in LINES:
        n = 1
        for side in (-1, 1):
            k = 1
            while True:
                px, py = x + side * k * dx, y + side * k * dy
                if not (1 <= px <= SIZE and 1 <= py <= SIZE) or board.get((px, py)) != colour:
                    break
                n += 1
                k += 1
        if n >= 5:
            return True
    return False


def centred(rng):
    return 1 + (rng.randrange(15) + rng.randrange(15) + rng.randrange(2)) // 2


def position(rng):
    board = {}
    stones = rng.randint(20, 60)
    placed = tries = 0
    while placed < stones and tries < 100000:
        tries += 1
        x, y = centred(rng), centred(rng)
        colour = "B" if placed % 2 == 0 else "W"
        if (x, y) in board or makes_five(board, x, y, colour):
            continue
        board[(x, y)] = colour
        placed += 1
    return board


def main():
    positions = int(sys.argv[1]) if len(sys.argv) > 1 else 200
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 31)
    out = []
    for _ in range(positions):
        board = position(rng)
        rows = "".join(
            "".join(board.get((x, y), ".") for x in range(1, SIZE + 1)) + "\n"
            for y in range(1, SIZE + 1))
        for x in range(1, SIZE + 1):
            for y in range(1, SIZE + 1):
                if (x, y) in board:
                    continue
                problem = rng.choice((7, 102)) if rng.randrange(4) == 0 else rng.randrange(110)
                out.append(f"{rows}{x} {y} {problem} {rng.randint(1, 3)}\n")
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main()
