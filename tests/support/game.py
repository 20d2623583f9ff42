"""A game for the real client to run: its package, its data directory and its server."""
import itertools
import os
import pathlib
import shutil
import tempfile
import zlib

import fixtures
from client import Client
from server import Reply, Server

BOOT_PRELUDE = (
    'GameLuaInterface = {} '
    'function Input(line) local file = io.open(os.getenv("LANTERN_TEST_INPUT"), "a") '
    'file:write(line, "\\n") file:close() end '
    'function Quit() Input("quit") end ')

DEPLOYMENT = {"applicationId": "lantern.test", "cipherKey": "testkey1", "passwordSalt": "salt",
              "passwordSeparator": "01020304", "crashAppId": "0123456789", "fileMapKey": "0123456789abcdef"}


class Game:
    """Fill the dicts, then start it as often as needed. Without `publish` the server announces no update, and
    everything comes from the package."""

    def __init__(self, program=None):
        self.program = program or os.environ["LANTERN"]
        self._keep = os.environ.get("KEEP")
        if self._keep:
            os.makedirs(self._keep, exist_ok=True)
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="lantern-test-", dir=self._keep))
        self.package, self.data, self.input = self.root / "package", self.root / "data", self.root / "input"

        self.server = Server()
        self.server.route("/version", Reply("0"))
        self.server.intercept = self._answer_api_version_request

        self.cfg = {"Host": self.server.url, "MainVersionUrl": f"{self.server.url}version"}
        self.deployment = dict(DEPLOYMENT)  # None for no file
        self.scripts = {}  # below lua/
        self.settings = {}  # by table name
        self.resources = {f"{fixtures.UI_DIR}ui.kui": fixtures.manifest()}  # by relative path
        self.packaged = {}  # these replace what the package would hold otherwise; None leaves a file out
        self._version = 0
        self._clients = []
        self._run_numbers = itertools.count(1)

    def boot(self, source):
        """Sets the boot script. GameLuaInterface, Input(line) and Quit() are defined before it."""
        self.scripts["GameApp.lua"] = BOOT_PRELUDE + source

    def forget_packs(self):
        """A client keeps the packs that it has extracted, whatever the package holds at its next start."""
        for name in self.packs():
            (self.data / name).unlink(missing_ok=True)

    def cfg_text(self):
        return "".join(f"{key}={value}\n" for key, value in self.cfg.items())

    def packs(self):
        return {"lua.pk": fixtures.zip_bytes({f"lua/{name}": text for name, text in self.scripts.items()}),
                "settings.pk": fixtures.zip_bytes(
                    {f"settings/tab/{name}.txt": text for name, text in self.settings.items()})}

    def publish(self, version, on_demand=()):
        """Puts the packs and the resources on the server as that main version. The update fetches all of them,
        apart from those named. Returns the files by path, the list and the table among them."""
        self._version = version
        files = {**self.packs(), **{path: fixtures.to_bytes(body) for path, body in self.resources.items()}}
        files["android/files.txt"] = "".join(f"{path}\n" for path in files if path not in on_demand).encode()
        rows = [f"{path}\t{version}\t{len(body)}\t{zlib.crc32(body)}\n" for path, body in files.items()]
        files["android/versions.txt"] = "url\tversion\tsize\tcrc\n" + "".join(rows)
        for path, body in files.items():
            self.server.route(f"/{path}.{version}", Reply(body))
        self.server.route("/version", Reply(str(version)))
        return {path: fixtures.to_bytes(body) for path, body in files.items()}

    def _answer_api_version_request(self, request):
        """With an API host, the updater asks there, with the type word that ApiConfig names or an empty one."""
        token = self.cfg.get("ApiToken")
        scramble = (lambda body: fixtures.xor(body, token)) if token else fixtures.to_bytes
        start = '{"type": "", "data":{"pack"'
        if "ApiConfig" not in self.cfg and request.body.startswith(scramble(start)):
            return Reply(scramble(str(self._version)))
        return None

    def write_package(self):
        files = {"cfg.txt": self.cfg_text(), "deployment.json": self.deployment}
        if not self._version:
            files |= self.packs() | self.resources
        shutil.rmtree(self.package, ignore_errors=True)
        for name, content in (files | self.packaged).items():
            if content is not None:
                path = self.package / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(fixtures.to_bytes(content))

    def start(self, size="1280x720", step=1 / 60, frames=None, input=(), environment=None):
        """Without a step the client runs on the wall clock."""
        self.write_package()
        self.input.write_text("".join(f"{line}\n" for line in input))
        command = [self.program, "--package", self.package, "--data", self.data, "--input", self.input,
                   "--headless", "--size", size]
        command += ["--fixed-step", repr(step)] if step else []
        command += ["--frames", str(frames)] if frames else []
        environment = {"LANTERN_TEST_INPUT": str(self.input), "LANTERN_SOUND_CAPTURE": str(self.root / "sound.raw"),
                       **(environment or {})}
        stderr = self.root / f"stderr{next(self._run_numbers)}"
        self._clients.append(Client(command, self.data, self.input, stderr, environment))
        return self._clients[-1]

    def run(self, **options):
        return self.start(**options).finish()

    def close(self):
        for client in self._clients:
            if client.code is None:
                client.kill()
        self.server.close()
        if self._keep:
            print(f"kept in {self.root}")
        else:
            shutil.rmtree(self.root, ignore_errors=True)
