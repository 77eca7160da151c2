#!/usr/bin/env python3
"""Prints what a build cost, from the build folder's .ninja_log: the slowest
translation units, the total compile time summed over all of them, and the
wall time from the first step's start to the last step's end.

    python3 scripts/build-times.py [build/ci] [--top 25]

Read it after a clean build; after an incremental one it shows only what ran.
"""
import argparse
import os
import sys


def read_log(path):
    """Latest entry per output: (start_ms, end_ms, output)."""
    steps = {}
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            if line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 4:
                continue
            start, end, output = int(parts[0]), int(parts[1]), parts[3]
            steps[output] = (start, end, output)
    return list(steps.values())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir", nargs="?", default="build/ci")
    parser.add_argument("--top", type=int, default=25)
    args = parser.parse_args()
    path = os.path.join(args.build_dir, ".ninja_log")
    if not os.path.exists(path):
        sys.exit(f"no {path}: build first")
    steps = read_log(path)
    if not steps:
        sys.exit(f"{path} lists no steps")
    compiles = [s for s in steps if s[2].endswith(".o")]
    compiles.sort(key=lambda s: s[1] - s[0], reverse=True)
    print(f"{'seconds':>8}  translation unit")
    for start, end, output in compiles[: args.top]:
        print(f"{(end - start) / 1000:8.1f}  {output}")
    total = sum(end - start for start, end, _ in compiles) / 1000
    wall = (max(s[1] for s in steps) - min(s[0] for s in steps)) / 1000
    over = sum(1 for s in compiles if s[1] - s[0] > 30000)
    print(f"\n{len(compiles)} translation units, {total / 60:.1f} CPU-minutes of compiling, "
          f"{wall / 60:.1f} minutes wall, {over} over 30 s")


if __name__ == "__main__":
    main()
