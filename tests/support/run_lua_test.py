#!/usr/bin/env python3
"""Runs one Lua test file in the real client: run_lua_test.py PROGRAM TEST_FILE [PART_OF_A_CASE_NAME]

KEEP=FOLDER keeps the package, the logs and the screenshots there. docs/testing.md describes the Lua side.
"""
import dataclasses
import pathlib
import sys
import time

import lua_declarations
from client import is_error
from game import Game
from picture import Picture

TESTS = pathlib.Path(__file__).resolve().parent.parent
LIBRARY = TESTS / "support" / "lua"
QUESTION = "\x05"  # starts a line on which the test asks for something; the answer goes to its standard input


def lua_literal(value):
    if isinstance(value, dict):
        return "{" + ",".join(f"[{lua_literal(key)}]={lua_literal(item)}" for key, item in value.items()) + "}"
    if isinstance(value, (list, tuple)):
        return "{" + ",".join(map(lua_literal, value)) + "}"
    if isinstance(value, (str, bytes)):
        raw = value.encode() if isinstance(value, str) else value
        return '"' + "".join(chr(byte) if chr(byte).isalnum() and byte < 128 else f"\\{byte:03}" for byte in raw) + '"'
    return "nil" if value is None else str(value).lower()


class Answers:
    """What a test cannot find out from inside the client. Each method answers one question."""

    def __init__(self, game, client):
        self._game, self._client = game, client
        self._entries_seen = self._uncaught_seen = 0
        self.failures = None

    def news(self):
        entries, uncaught = self._client.entries[self._entries_seen:], self._client.uncaught[self._uncaught_seen:]
        self._entries_seen += len(entries)
        self._uncaught_seen += len(uncaught)
        errors = [entry.text for entry in entries if is_error(entry)]
        # Until start-up is over, an uncaught error is logged as well.
        errors += [text for text in uncaught if not any(text in error for error in errors)]
        return {"log": "".join(f"{entry.text}\n" for entry in entries), "errors": errors}

    def requests(self, path):
        return [dataclasses.asdict(request) for request in self._game.server.requests_to(path)]

    def release(self):
        self._game.server.release()

    def picture(self, path):
        picture = Picture(path)
        pathlib.Path(f"{path}.rgb").write_bytes(picture.pixels)
        return {"width": picture.width, "height": picture.height}

    def pause(self):
        time.sleep(0.002)

    def finished(self, failures):
        self.failures = int(failures)


def add_lua_files(game, test_path):
    for folder in LIBRARY, TESTS:
        for path in folder.rglob("*.lua"):
            if not path.name.endswith("_test.lua") and (folder == LIBRARY or LIBRARY not in path.parents):
                game.scripts[str(path.relative_to(folder))] = path.read_bytes()
    game.scripts[test_path.name] = test_path.read_bytes()


def converse(client, answers):
    while (line := client.next_line()) is not None:
        printed, marker, question = line.partition(QUESTION)
        if printed or not marker:
            print(printed, flush=True)
        if marker:
            name, *arguments = question.split("\t")
            client.process.stdin.write(f"return {lua_literal(getattr(answers, name)(*arguments))}\n".encode())
            client.process.stdin.flush()


def run(game, test_path, case_filter):
    add_lua_files(game, test_path)
    options = lua_declarations.apply(game, test_path, [LIBRARY, TESTS])
    setting = {"module": test_path.stem, "filter": case_filter, "root": f"{game.root}/", "server": game.server.url}
    game.boot(f'require("testing.runner").install({lua_literal(setting)})')
    game.publish(1, on_demand=options["onDemand"])

    client = game.start(**{name: options[name] for name in ("size", "step", "environment") if name in options})
    answers = Answers(game, client)
    converse(client, answers)
    client.finish()

    if answers.failures is None or client.code != 0:
        print(f"FAILED: the client did not end well: {client.report()}")
        return False
    late_errors = answers.news()["errors"]
    for error in late_errors:
        print(f"FAILED: error while the client quit: {error}")
    return not answers.failures and not late_errors


def main(program, test_file, case_filter=""):
    game = Game(program)
    try:
        return run(game, pathlib.Path(test_file), case_filter)
    finally:
        game.close()


if __name__ == "__main__":
    sys.exit(0 if main(*sys.argv[1:]) else 1)
