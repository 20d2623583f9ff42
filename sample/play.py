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


def client_environment():
    """What the drivers read. Mesa's software rasterizer gets the processors that the client's main and render
    threads leave of the ones this process may run on, as ./dev sets it. Without a sound card, the sound library's
    ALSA and OSS backends fill the terminal with complaints that they cannot open one; leaving those two out lets a
    sound server still play, and otherwise the game plays silent."""
    environment = dict(os.environ)
    environment.setdefault("LP_NUM_THREADS", str(max(1, len(os.sched_getaffinity(0)) - 2)))
    if not any(pathlib.Path("/dev/snd").glob("pcmC*")):
        environment.setdefault("ALSOFT_DRIVERS", "-alsa,-oss")
    return environment


def main(build, options):
    build = pathlib.Path(build).resolve()
    if "-h" in options or "--help" in options:
        return subprocess.run([build / "bin" / "lantern", "--help"]).returncode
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
        return subprocess.run(command, env=client_environment()).returncode
    except KeyboardInterrupt:
        return 130
    finally:
        servers.close()


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
