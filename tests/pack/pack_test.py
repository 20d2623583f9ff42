"""lantern-pack, checked by running the real client on what it writes."""
import gzip
import json
import os
import pathlib
import subprocess
import zipfile

from harness import ClientTest, Reply, fixtures, main

UI = fixtures.UI_DIR
BOOT = """
GameLuaInterface = {}
function GameAppInit()
  GameApp.uiLoader:Load(Framework.KFileHelper.UI_DIR .. "bagview.kui", function(_, asset)
    print("%s " .. asset.assetBundle.mainAsset:GetComponent("Image").sprite.name .. " " .. GameApp.Version)
    local input = io.open(os.getenv("LANTERN_TEST_INPUT"), "a")
    input:write("quit\\n")
    input:close()
  end)
end"""


def view(**image):
    return {"kind": "Holon", "components": [{"kind": "Image", **image}]}


def snapshot(folder):
    return {str(path.relative_to(folder)): path.read_bytes() for path in folder.rglob("*") if path.is_file()}


class PackTest(ClientTest):
    def setUp(self):
        super().setUp()
        game = self.game
        self.content, self.tree = game.root / "content", game.root / "server"
        game.cfg["MainVersionUrl"] = f"{game.server.url}version.txt"
        game.write_package = lambda: None
        game.server.intercept = self.serve
        self.served = []
        self.write({
            "cfg.txt": game.cfg_text(),
            "deployment.json": game.deployment,
            "lua/GameApp.lua": BOOT % "first",
            "settings/tab/Role.txt": fixtures.table(["ID"], [1]),
            f"{UI}bagview.kui/about.txt": "sorts before the main asset",
            f"{UI}bagview.kui/BagView.json": view(sprite="shareatlas.kui:close"),
            f"{UI}shareatlas.kui/shareatlas.png": fixtures.png(4, 4),
            f"{UI}shareatlas.kui/shareatlas.json":
                {"kind": "Sprites", "texture": "shareatlas", "sprites": [{"name": "close", "rect": [0, 0, 4, 4]}]}})

    def serve(self, request):
        self.served.append(request.path)
        path = self.tree / request.path[1:]
        return Reply(path.read_bytes()) if path.is_file() else Reply(status=404)

    def write(self, files):
        for name, content in files.items():
            (self.content / name).parent.mkdir(parents=True, exist_ok=True)
            (self.content / name).write_bytes(fixtures.to_bytes(content))

    def pack(self, command, output, *options, code=0):
        program = pathlib.Path(self.game.program).with_name("lantern-pack")
        result = subprocess.run([program, command, self.content, output, *options], capture_output=True, text=True)
        self.assertEqual(result.returncode, code, result.stderr)
        return result.stderr

    def play(self):
        """What the game printed, and what it downloaded."""
        self.served.clear()
        run = self.game.run()
        self.assertClean(run)
        return run.lines, self.served[1:]

    def test_only_what_changed_is_published_and_downloaded(self):
        self.pack("publish", self.tree)
        for options in [], ["--scramble"]:
            self.pack("package", self.game.package, "--server", self.tree, *options)
            self.assertEqual(self.play(), (["first close v1.0.29307 r1"], []))
        self.assertNotIn("lua.pk", snapshot(self.game.package))

        first = snapshot(self.tree)
        self.pack("publish", self.tree)
        self.assertEqual(snapshot(self.tree), first)

        self.write({"lua/GameApp.lua": BOOT % "second"})
        self.pack("publish", self.tree)
        downloads = ["/android/versions.txt.2", "/lua.pk.2"]
        self.assertEqual(sorted(snapshot(self.tree).keys() - first.keys()), [path[1:] for path in downloads])
        self.assertEqual(self.play(), (["second close v1.0.29307 r2"], downloads))
        self.assertTrue(gzip.decompress((self.tree / "android/versions.txt.2").read_bytes()).startswith(b"url\t"))

    def test_the_same_input_gives_the_same_bytes(self):
        self.pack("package", self.game.package)
        first = snapshot(self.game.package)
        for path in self.content.rglob("*"):
            path.touch()
        self.pack("package", f"{self.game.package}/")
        self.assertEqual(snapshot(self.game.package), first)
        with zipfile.ZipFile(self.game.package / UI / "ui.kui") as manifest:
            self.assertEqual(json.loads(manifest.read("ui.json"))["dependencies"], {"bagview.kui": ["shareatlas.kui"]})

    def test_bad_content_is_named_and_leaves_the_output_alone(self):
        self.pack("publish", self.tree)
        self.pack("package", self.game.package)
        before = snapshot(self.tree), snapshot(self.game.package)
        cases = [(view(colour=[1, 1, 1, 1]), "colour"), (view(sprite="shareatlas.kui:open"), "Image.sprite"),
                 (view(sprite="absent.kui:close"), "Image.sprite"), ("{", "parse error")]
        for template, part in cases:
            self.write({f"{UI}bagview.kui/BagView.json": template})
            for command, output in ("publish", self.tree), ("package", self.game.package):
                message = self.pack(command, output, code=1)
                self.assertIn(f"{UI}bagview.kui/BagView.json", message)
                self.assertIn(part, message)
        self.assertEqual((snapshot(self.tree), snapshot(self.game.package)), before)

    def test_a_killed_run_leaves_nothing_for_the_next(self):
        """A killed run leaves its staged tree beside the package and its half-written files in the server tree,
        named after its process; the next run clears those of ended processes and keeps those of live ones."""
        ended = subprocess.Popen(["true"])
        ended.wait()
        self.pack("publish", self.tree)
        beside = self.game.package.parent
        leftovers = {beside / f".{ended.pid}-0.tmp/lua.pk": b"half", beside / f".{ended.pid}-1.tmp/cfg.txt": b"old",
                     self.tree / f"res/.{ended.pid}-7.tmp": b"half",
                     self.tree / f"android/.{ended.pid}-8.tmp": b"half"}
        running = {beside / f".{os.getpid()}-0.tmp/lua.pk": b"busy", self.tree / f".{os.getpid()}-3.tmp": b"busy"}
        for path, content in {**leftovers, **running}.items():
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(content)

        self.write({"lua/GameApp.lua": BOOT % "second"})
        self.pack("publish", self.tree)
        self.pack("package", self.game.package)
        self.assertEqual([path for path in leftovers if path.exists()], [])
        self.assertFalse((beside / f".{ended.pid}-0.tmp").exists())
        self.assertEqual({path: path.read_bytes() for path in running}, running)
        self.assertEqual(self.play()[0], ["second close v1.0.29307 r2"])

    def test_it_replaces_no_other_folder(self):
        self.pack("publish", self.tree)
        self.assertIn("neither empty nor a package", self.pack("package", self.tree, code=1))
        self.assertIn("inside the other", self.pack("package", self.game.root, code=1))


main()
