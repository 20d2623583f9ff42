#!/usr/bin/env python3
"""Plays the sample headless for 300 frames and checks that it enters the world: headless_run.py BUILD_DIR

Stands for the sample's own tests where the client runs too slowly for their waits, as under emulation.
"""
import pathlib
import subprocess
import sys

PLAY = pathlib.Path(__file__).resolve().parents[2] / "sample" / "play.py"


def main(build):
    run = subprocess.run([sys.executable, "-B", PLAY, build, "--headless", "--frames", "300"], capture_output=True,
                         text=True, timeout=540)
    print(run.stdout, run.stderr, sep="", end="")
    if run.returncode != 0:
        print(f"the sample ended with {run.returncode}", file=sys.stderr)
        return 1
    if "entered the world as" not in run.stdout:
        print("the sample did not enter the world", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
