#!/usr/bin/env python3
"""Plays the sample game: play.py BUILD_DIR [CLIENT OPTIONS]

Packs the sample's content, publishes it as the next version of a local resource server, starts that server and the
game server on loopback, and runs the client until it ends. The client's options pass through, so
`--headless --frames 600` or `--input FILE` work; `--data DIR` replaces the default data directory.
"""
import os
import pathlib
import subprocess
import sys

import content
from server import Servers


def has_display():
    return bool(os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"))


def driver_settings():
    """What the graphics driver reads, as ./dev sets it: Mesa's software rasterizer gets the processors that the
    client's main and render threads leave of the ones this process may run on."""
    processors = len(os.sched_getaffinity(0))
    return {"LP_NUM_THREADS": os.environ.get("LP_NUM_THREADS", str(max(1, processors - 2)))}


def main(build, options):
    build = pathlib.Path(build).resolve()
    if "--headless" not in options and not has_display():
        print("There is no display to open a window on. Play without one with: ./dev run --headless --frames 900 "
              "(or --input FILE; see the README)", file=sys.stderr)
        return 2
    work, pack_tool = build / "sample", build / "bin" / "lantern-pack"
    folder = content.stage(work)
    content.publish(pack_tool, folder, work / "server")
    servers = Servers(work / "server")
    try:
        content.package(pack_tool, folder, work / "package", servers.url, servers.game.port)
        command = [build / "bin" / "lantern", "--package", work / "package", *options]
        if "--data" not in options:
            command += ["--data", work / "data"]
        return subprocess.run(command, env={**os.environ, **driver_settings()}).returncode
    except KeyboardInterrupt:
        return 130
    finally:
        servers.close()


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
