"""Reads the options and fixtures that a Lua test declares at its top level, and puts them into a game."""
import ctypes
import json
import re

import fixtures
from server import Reply

BUNDLE_REFERENCE = re.compile(rb'"([\w.-]+\.kui):')


def evaluate(source):
    """Runs Lua source in a machine of its own, and returns the text that it returns."""
    lua = ctypes.CDLL("libluajit-5.1.so.2", ctypes.RTLD_GLOBAL)
    lua.luaL_newstate.restype = ctypes.c_void_p
    lua.lua_tolstring.restype = ctypes.c_char_p
    state = ctypes.c_void_p(lua.luaL_newstate())
    lua.luaL_openlibs(state)
    failed = lua.luaL_loadstring(state, source.encode()) or lua.lua_pcall(state, 0, 1, 0)
    result = lua.lua_tolstring(state, -1, None)
    lua.lua_close(state)
    if failed:
        raise SystemExit(result.decode(errors="replace"))
    return result


def as_text(value):
    """Lua's strings arrive one character a byte."""
    if isinstance(value, dict):
        return {as_text(key): as_text(item) for key, item in value.items()}
    if isinstance(value, list):
        return [as_text(item) for item in value]
    return value.encode("latin-1").decode() if isinstance(value, str) else value


def content(value):
    if isinstance(value, str):
        return value.encode("latin-1")
    if not isinstance(value, dict) or "make" not in value:
        return fixtures.to_bytes(as_text(value))
    if value["make"] == "bundle":
        return fixtures.bundle([(as_text(name), content(entry)) for name, entry in value["arguments"]])
    if value["make"] == "font":
        return fixtures.SYSTEM_FONT.read_bytes()
    return fixtures.to_bytes(getattr(fixtures, value["make"])(*as_text(value["arguments"])))


def make_reply(options):
    options = dict(options or {})
    body, echo = content(options.pop("body", "")), options.pop("echo", False)
    return lambda request: Reply(request.body if echo else body, **options)


def ui_manifest(resources):
    dependencies = {}
    for path, body in resources.items():
        if path.startswith(fixtures.UI_DIR):
            names = sorted({name.decode() for name in BUNDLE_REFERENCE.findall(body)})
            dependencies[path.removeprefix(fixtures.UI_DIR)] = names
    return fixtures.manifest(dependencies)


def apply(game, test_path, module_folders):
    """Publishes what the test declares, and returns its options."""
    search = ";".join(f"{folder}/?.lua" for folder in module_folders)
    declared = json.loads(evaluate(f'package.path = [[{search}]] return require("testing.collect")([[{test_path}]])'))

    def section(name):
        return {as_text(key): content(value) for key, value in dict(declared[name]).items()}

    game.scripts |= section("scripts")
    game.settings |= section("settings")
    game.packaged |= section("packaged")
    resources = section("resources")
    game.resources |= {f"{fixtures.UI_DIR}ui.kui": ui_manifest(resources)} | resources
    for path, replies in dict(declared["routes"]).items():
        game.server.route(path, *map(make_reply, replies))

    options = dict(as_text(declared["options"]))
    for key, value in dict(options.get("cfg", {})).items():
        game.cfg[key] = str(value).replace("{server}", game.server.url)
    if "deployment" in options:
        game.deployment = dict(options["deployment"]) if options["deployment"] is not False else None
    options["onDemand"] = as_text(declared["onDemand"])
    return options
