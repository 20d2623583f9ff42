"""A resource server that answers the update with seeded damage. The client goes on with the files that it has,
keeps no damaged one, and takes the whole update once the server mends."""
import gzip
import pathlib
import random
import re
import shutil
import zipfile
import io
import zlib

import fixtures
from harness import ClientTest, Reply, main

TABLE = "android/versions.txt"
FILES = {"res/android/resources/ui/bagview.kui": fixtures.bundle({"bagview.json": {"kind": "Node"}}),
         "res/android/test/picture.png": fixtures.png(16, 16, "FF0000"),
         "res/android/test/tone.wav": fixtures.tone(0.1)}


def deflated_zeros(size, wbits):
    """A small stream that inflates to `size` zero bytes."""
    packer, chunk = zlib.compressobj(9, zlib.DEFLATED, wbits), bytes(1 << 20)
    return b"".join(packer.compress(chunk) for _ in range(size >> 20)) + packer.flush()


def gzip_bomb(claimed_size):
    """Inflates to 128 MiB, while its trailer claims the given length."""
    stream = deflated_zeros(128 << 20, 31)
    return stream[:-4] + claimed_size.to_bytes(4, "little")


def zip_bomb(name):
    """A zip whose one entry inflates to more than a bundle or pack may hold."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        with archive.open(name, "w", force_zip64=True) as entry:
            chunk = bytes(1 << 20)
            for _ in range(600):
                entry.write(chunk)
    return buffer.getvalue()


def damages(path, body, rng):
    """Each way of spoiling the answer to a request for the body, by name."""
    return {
        "garbage": Reply(rng.randbytes(max(16, len(body)))),
        "truncated": Reply(body[:len(body) // 2]),
        "cut": Reply(body, cut=len(body) // 3),
        "longer": Reply(body + rng.randbytes(100)),
        "short length": Reply(body, headers={"Content-Length": str(len(body) // 2), "Connection": "close"}),
        "empty": Reply(b""),
        "statuses": Reply(status=rng.choice([301, 304, 400, 403, 404, 410, 500, 502, 503])),
        "redirect to itself": Reply(status=302, headers={"Location": path}),
        "huge header": Reply(body, headers={"X-Padding": "a" * 300_000}),
        "slow drip": Reply(body[:300], drip=0.002),
    }


class HostileServer(ClientTest):
    def setUp(self):
        super().setUp()
        self.server = self.game.server
        self.rng = random.Random(2108)
        self.old = self.script("packaged")
        self.game.packaged |= self.game.packs() | self.game.resources
        self.new = self.script("new")
        self.files = {"lua.pk": self.new, **FILES}

    def script(self, word):
        self.game.boot(f'function GameAppInit() print("{word} " .. GameApp.Version) Quit() end')
        return self.game.packs()["lua.pk"]

    def publish(self, version=7):
        """The good answers, by path."""
        files = {"android/files.txt": "".join(f"{path}\n" for path in self.files).encode(), **self.files}
        rows = "".join(f"{path}\t{version}\t{len(body)}\t{zlib.crc32(body)}\n" for path, body in files.items())
        answers = {f"/{TABLE}.{version}": gzip.compress(f"url\tversion\tsize\tcrc\n{rows}".encode()),
                   **{f"/{path}.{version}": body for path, body in files.items()}, "/version": str(version).encode()}
        for path, body in answers.items():
            self.server.route(path, Reply(body))
        return answers

    def assertWholeGame(self, run):
        """The client ended well, on the old game or the new one, and kept no damaged file."""
        self.assertEqual(run.code, 0, run.report())
        self.assertEqual(run.uncaught, [])
        self.assertIn(run.lines, [["packaged v1.0.29307 r0"], ["packaged v1.0.29307 r7"], ["new v1.0.29307 r7"]])
        for path, body in self.files.items():
            if (self.game.data / path).exists():
                self.assertIn((self.game.data / path).read_bytes(), [body, self.old], path)

    def test_every_request_damaged_once(self):
        answers = self.publish()
        for kind in damages("", b"", self.rng):
            with self.subTest(kind):
                for path, body in answers.items():
                    self.server.route(path, damages(path, body, self.rng)[kind], Reply(body))
                run = self.game.run(step=0.1)
                self.assertWholeGame(run)
                self.assertEqual(self.game.run(step=0.1).lines, ["new v1.0.29307 r7"], kind)
                shutil.rmtree(self.game.data)

    def test_damage_in_random_order_until_the_server_mends(self):
        answers = self.publish()
        for path, body in answers.items():
            spoiled = list(damages(path, body, self.rng).values())
            self.server.route(path, *self.rng.sample(spoiled, 4), Reply(body))
        for _ in range(6):
            run = self.game.run(step=0.1)
            self.assertWholeGame(run)
        self.assertEqual(run.lines, ["new v1.0.29307 r7"])

    def test_bombs_and_giant_lengths_in_the_versions_file(self):
        answers = self.publish()
        table = f"/{TABLE}.7"
        for bomb in [gzip_bomb(100), gzip_bomb(64 << 20), gzip_bomb(0xFFFFFFFF), b"\x1f\x8b" + bytes(2)]:
            self.server.route(table, Reply(bomb), Reply(answers[table]))
            run = self.game.run(step=0.1)
            self.assertWholeGame(run)
            self.assertIn("the versions file", run.log)
            shutil.rmtree(self.game.data)
        self.assertEqual(self.game.run(step=0.1).lines, ["new v1.0.29307 r7"])

    def test_a_pack_that_inflates_beyond_all_bounds(self):
        self.files["lua.pk"] = zip_bomb("lua/GameApp.lua")
        self.publish()
        client = self.game.start(step=0.1)
        client.wait_until(lambda: client.uncaught)
        status = pathlib.Path(f"/proc/{client.process.pid}/status").read_text()
        peak = int(re.search(r"VmHWM:\s*(\d+) kB", status).group(1))
        run = client.quit()
        self.assertEqual(run.code, 0, run.report())
        self.assertIn("cannot read lua/GameApp.lua from lua.pk: the archive holds more than 512 MiB", run.errors)
        self.assertTrue(run.uncaught[0].startswith("cannot open lua/GameApp.lua"), run.uncaught)
        self.assertLess(peak, 256 << 10, "kB at the peak")


main()
