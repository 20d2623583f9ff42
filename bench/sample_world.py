#!/usr/bin/env python3
"""Serves the sample game to a benchmark: sample_world.py PACK_TOOL FOLDER

Stages the sample's content in the folder, publishes it on a resource server of its own, starts that server and the
game server on loopback, writes the package that points at them, prints "ready PACKAGE" and serves until it is
killed.
"""
import os
import pathlib
import sys
import threading

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "sample"))

import content  # noqa: E402
from server import Servers  # noqa: E402


def main(pack_tool, folder):
    folder = pathlib.Path(folder)
    staged = content.stage(folder)
    content.publish(pack_tool, staged, folder / "server")
    servers = Servers(folder / "server")
    content.package(pack_tool, staged, folder / "package", servers.url, servers.game.port)
    print("ready", folder / "package", flush=True)
    # Nobody reads on, so nothing more may fill the pipe.
    quiet = open(os.devnull, "w")
    sys.stdout = sys.stderr = quiet
    threading.Event().wait()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
