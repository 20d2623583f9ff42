"""Turns the sample's content folder, with its generated art, into a published version and a package."""
import pathlib
import shutil
import subprocess

import drawings
import views

HERE = pathlib.Path(__file__).resolve().parent


def lua_string(raw):
    return '"' + "".join(chr(b) if 32 <= b < 127 and chr(b) not in '"\\' else f"\\{b:03d}" for b in raw) + '"'


def stage(work):
    """A full content folder: the scripts and templates, the drawn art, and the message descriptions for `pb`."""
    folder = work / "content"
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(HERE / "content", folder)
    views.write(folder)
    drawings.write(folder)
    descriptors = subprocess.run(
        ["protoc", "--include_imports", "-o", "/dev/stdout", f"-I{HERE / 'proto'}", "game.proto"],
        check=True, capture_output=True).stdout
    (folder / "lua/net/descriptors.lua").write_text(f"return {lua_string(descriptors)}\n")
    return folder


def publish(pack_tool, folder, server):
    """Publishes a content folder as the next version of the server's folder, unless nothing changed."""
    subprocess.run([pack_tool, "publish", folder, server], check=True)


def package(pack_tool, folder, target, url, game_port):
    """The application package, which points at the servers. It holds every file but records no versions, so that a
    new data directory is brought up to date by a real download."""
    (folder / "cfg.txt").write_text(
        f"Host={url}\nMainVersionUrl={url}version.txt\nServerIP=127.0.0.1\nServerPort={game_port}\n")
    subprocess.run([pack_tool, "package", folder, target], check=True)
