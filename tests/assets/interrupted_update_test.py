"""An update cut off at each of its file operations in turn, or by a full disk. No version file ever vouches for
bytes that are not that version's, and the next start finishes the update and enters the game."""
import os
import shutil

from harness import ClientTest, fixtures, main

RESOURCES = ("res/android/test/notes.bytes", "res/android/test/picture.png")


class InterruptedUpdate(ClientTest):
    def setUp(self):
        super().setUp()
        self.journal = self.game.root / "journal"
        self.published = {6: self.publish(6)}
        self.assertEqual(self.start_game().lines, ["game 6"])
        self.cached = self.game.root / "cached"
        shutil.copytree(self.game.data, self.cached)
        self.published[7] = self.publish(7)

    def publish(self, version):
        self.game.boot(f'function GameAppInit() print("game {version}") Quit() end')
        self.game.resources[RESOURCES[0]] = f"notes of {version}\n" * 500
        self.game.resources[RESOURCES[1]] = fixtures.png(64, 64, f"{version:02}0000")
        return self.game.publish(version)

    def start_game(self, frames=None, **faults):
        """Runs the client with the file faults that the keywords name, from a fresh journal."""
        self.journal.unlink(missing_ok=True)
        settings = {"FOLDER": self.game.data, "JOURNAL": self.journal, **faults}
        environment = {f"FILE_FAULTS_{name.upper()}": str(value) for name, value in settings.items()}
        sanitizer = os.environ.get("ASAN_OPTIONS", "")
        environment |= {"LD_PRELOAD": os.environ["FILE_FAULTS"],
                        "ASAN_OPTIONS": f"{sanitizer}:verify_asan_link_order=0".lstrip(":")}
        return self.game.start(step=0.1, frames=frames, environment=environment).finish()

    def operations(self):
        return self.journal.read_text().splitlines() if self.journal.exists() else []

    def restore(self, start="cached"):
        """The data directory of a fresh install, or that of the game at version 6, or a fresh install of a package
        that holds version 6."""
        shutil.rmtree(self.game.data, ignore_errors=True)
        if start == "cached":
            shutil.copytree(self.cached, self.game.data)
        self.game.packaged = {}
        if start == "packaged":
            self.game.packaged = {**self.published[6], **{f"{path}.ver": "6" for path in self.published[6]}}

    def assertVouchedBytes(self, when):
        """Each version file beside a cached file names the version whose bytes that file holds."""
        for companion in self.game.data.rglob("*.ver"):
            path = companion.relative_to(self.game.data).with_suffix("").as_posix()
            version = int(companion.read_text())
            cached = self.game.data / path
            self.assertTrue(cached.exists(), f"{when}: {path}.ver names {version} beside nothing")
            self.assertEqual(cached.read_bytes(), self.published[version][path],
                             f"{when}: {path} is not the version {version} that its version file names")

    def assertFinished(self, when):
        """The next start enters the new game, with every file of the new version in the cache."""
        run = self.start_game()
        self.assertEqual(run.code, 0, f"{when}\n{run.report()}")
        self.assertEqual(run.lines, ["game 7"], when)
        self.assertEqual(run.uncaught, [], when)
        for path, body in self.published[7].items():
            self.assertEqual((self.game.data / f"{path}.ver").read_text(), "7", f"{when}: {path}")
            self.assertEqual((self.game.data / path).read_bytes(), body, f"{when}: {path}")
        self.assertEqual(list(self.game.data.rglob(".*.tmp")), [], f"{when}: what the cut left behind")

    def test_killed_at_each_file_operation(self):
        for start in ("fresh", "cached", "packaged"):
            self.restore(start)
            whole = self.start_game()
            self.assertEqual(whole.lines, ["game 7"], whole.report())
            operations = self.operations()
            self.assertGreater(len(operations), 20)
            for number in range(1, len(operations) + 5):
                self.restore(start)
                run = self.start_game(kill_at=number)
                if run.code == 0:
                    break
                cut = f"{start}, killed at {self.operations()[-1]}"
                with self.subTest(cut):
                    self.assertEqual(run.code, -9, run.report())
                    self.assertVouchedBytes(cut)
                    self.assertFinished(cut)
            self.assertGreaterEqual(number, len(operations) - 5, start)

    def test_a_full_disk(self):
        self.restore()
        self.start_game()
        size = sum(int(line.split()[2]) for line in self.operations() if line.split()[1] == "write")
        for space in (0, 1, size // 3, size - 1):
            with self.subTest(space=space):
                self.restore()
                run = self.start_game(frames=600, space=space)
                self.assertEqual(run.code, 0, run.report())
                self.assertEqual(run.uncaught, [])
                self.assertVouchedBytes(f"with {space} bytes free")
                self.assertFinished(f"with {space} bytes free")


main()
