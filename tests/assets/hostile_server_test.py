"""A resource server that answers the update with seeded damage. The client goes on with the files that it has,
keeps no damaged one, and takes the whole update once the server mends."""
import gzip
import pathlib
import random
import re
import shutil
import struct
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


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png_of_size(width, height, pixels=b""):
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(pixels)) +
            png_chunk(b"IEND", b""))


def jpeg_of_size(width, height):
    frame = struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00"
    return b"\xff\xd8" + b"\xff\xc0" + struct.pack(">H", len(frame) + 2) + frame + b"\xff\xd9"


def wav_with(channels=1, rate=22050, bits=16, data_size=None, data=b"\0" * 64):
    format = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * bits // 8, channels * bits // 8, bits)
    size = len(data) if data_size is None else data_size
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<I", 16) + format + b"data" +
            struct.pack("<I", size) + data)


def spoiled(body, rng):
    """The body cut short, and with a few bytes changed."""
    changed = bytearray(body)
    for at in rng.sample(range(len(body)), 8):
        changed[at] = rng.randrange(256)
    return {"cut": body[:len(body) // 2], "changed": bytes(changed)}


def nested(depth):
    return "[" * depth + "]" * depth


def media(rng):
    """Damaged pictures, sounds and bundles, by the factory that fetches them."""
    picture, sound = fixtures.png(8, 8, "00FF00"), fixtures.tone(0.05)
    ogg = (pathlib.Path(__file__).parent.parent / "engine/data/tone.ogg").read_bytes()
    jpeg = (pathlib.Path(__file__).parent.parent / "engine/data/red_over_blue.jpg").read_bytes()
    textures = {"giant png": png_of_size(0x7FFFFFFF, 0x7FFFFFFF), "wide png": png_of_size(1 << 20, 1, bytes(64)),
                "empty png": png_of_size(0, 0), "giant jpeg": jpeg_of_size(65535, 65535),
                "garbage": rng.randbytes(300), **{f"png {name}": body for name, body in spoiled(picture, rng).items()},
                **{f"jpeg {name}": body for name, body in spoiled(jpeg, rng).items()}}
    sounds = {"endless wav": wav_with(data_size=0xFFFFFFFF), "no channels": wav_with(channels=0),
              "many channels": wav_with(channels=200), "no rate": wav_with(rate=0), "odd bits": wav_with(bits=12),
              "garbage": rng.randbytes(300), "ogg garbage": b"OggS" + rng.randbytes(300),
              **{f"wav {name}": body for name, body in spoiled(sound, rng).items()},
              **{f"ogg {name}": body for name, body in spoiled(ogg, rng).items()}}
    node = {"kind": "Node"}
    templates = {"deep": nested(200_000), "deep object": '{"a":' * 100_000 + "1" + "}" * 100_000,
                 "huge numbers": '{"kind": "Node", "x": 1e999999, "y": -1e400, "z": 123456789012345678901234567890}',
                 "wrong shapes": [5, {"kind": 7}, {"kind": "Sprites", "texture": 3, "sprites": "x"}],
                 "sprites out of range": {"kind": "Sprites", "texture": "p",
                                          "sprites": [{"rect": [-1e300, 1e300, 1e300, -5], "name": 1}]},
                 "cut json": '{"kind": "No'}
    bundles = {f"template {name}": fixtures.bundle({"t.json": body, "p.png": picture})
               for name, body in templates.items()}
    whole = fixtures.bundle({"t.json": node, "p.png": picture, "s.wav": sound})
    bundles |= {f"bundle {name}": body for name, body in spoiled(whole, rng).items()}
    bundles |= {"picture inside cut": fixtures.bundle({"p.png": picture[:40], "s.wav": sound[:30]}),
                "garbage": rng.randbytes(300), "empty": b""}
    return {"GetTexture": textures, "GetAudioClip": sounds, "GetAssetBundle": bundles}


# Fetches each file in turn and opens what it gives, then prints what it got.
MEDIA_SCRIPT = """
local function Await(factory, url, ...)
  local done
  local arguments = { ... }
  arguments[#arguments + 1] = function(request)
    done = { request.texture, request.audioClip, request.assetBundle, request.error }
  end
  KVantaWebRequestHelper[factory](url, unpack(arguments))
  while not done do Tasklet.WaitFrames(1) end
  return done
end
EXTRA = { GetAudioClip = { 20 }, GetAssetBundle = { 0 } }
function GameAppInit()
  GameApp.CreateTasklet(function()
    for _, case in ipairs(CASES) do
      local factory, name, url = unpack(case)
      local got = Await(factory, url, unpack(EXTRA[factory] or {}))
      local outcome = got[1] and "texture" or got[2] and "clip" or "nothing"
      if got[3] then
        local loaded = { pcall(function() return #got[3]:LoadAllAssets() end) }
        outcome = "bundle " .. tostring(loaded[2])
        got[3]:Unload(true)
      end
      print(factory .. "|" .. name .. "|" .. outcome)
    end
    Quit()
  end)
end
"""


# Asks for each path in turn and prints how its one answer ended.
REQUEST_SCRIPT = """
function GameAppInit()
  GameApp.CreateTasklet(function()
    for _, path in ipairs(PATHS) do
      local answers = {}
      KVantaWebRequestHelper.Get(SERVER .. path, function(request)
        answers[#answers + 1] = { request.status, request.isNetworkError, request.isHttpError, #request.bytes }
      end)
      while #answers == 0 do Tasklet.WaitFrames(1) end
      Tasklet.WaitFrames(2)
      local status, network, http, length = unpack(answers[1])
      print(path .. "|" .. #answers .. " " .. status .. " " .. tostring(network) .. " " .. tostring(http) .. " " .. length)
    end
    Quit()
  end)
end
"""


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

    def test_random_rows_in_the_versions_table_and_the_file_list(self):
        """The rows that matter come last, and win."""
        pieces = ["\t", "\t", "7", "-1", "0", "99999999999999999999", "4294967296", "x", "..", "/", "\\", "\0", " ",
                  "\r", "lua", ".pk", "res/", "%2e%2e", "中", "\xff"]
        rows = ["".join(self.rng.choice(pieces) for _ in range(self.rng.randrange(1, 12))) for _ in range(3000)]
        listed = "".join(f"{row.replace(chr(9), '')}\n" for row in rows) + "".join(f"{path}\n" for path in self.files)
        files = {"android/files.txt": listed.encode(errors="surrogateescape"), **self.files}
        table = "url\tversion\tsize\tcrc\n" + "".join(f"{row}\n" for row in rows)
        table += "".join(f"{path}\t7\t{len(body)}\t{zlib.crc32(body)}\n" for path, body in files.items())
        for path, body in {TABLE: gzip.compress(table.encode(errors="surrogateescape")), **files}.items():
            self.server.route(f"/{path}.7", Reply(body))
        self.server.route("/version", Reply("7"))
        run = self.game.run(step=0.1)
        self.assertEqual(run.code, 0, run.report())
        self.assertEqual(run.uncaught, [])
        self.assertEqual(run.lines, ["new v1.0.29307 r7"])
        self.assertEqual([path for path in self.game.root.rglob("*") if self.game.root not in path.resolve().parents],
                         [])

    def test_scripts_requests_get_one_answer_whatever_the_damage(self):
        body = b"x" * 1000
        expected = {"garbage": "1 200 false false 1000", "truncated": "1 200 false false 500",
                    "cut": "1 200 true false 333", "longer": "1 200 false false 1100",
                    "short length": "1 200 false false 500", "empty": "1 200 false false 0",
                    "redirect to itself": "1 302 true false 0", "huge header": "1 200 true false 0",
                    "slow drip": "1 200 false false 300"}
        paths = []
        for kind, reply in damages("", body, self.rng).items():
            path = "/" + kind.replace(" ", "_")
            if kind == "redirect to itself":
                reply.headers["Location"] = path
            self.server.route(path, reply)
            paths.append(path)
        listed = ", ".join(f'"{path}"' for path in paths)
        self.game.boot(f'SERVER = "{self.server.url[:-1]}" PATHS = {{{listed}}}' + REQUEST_SCRIPT)
        self.game.packaged["lua.pk"] = self.game.packs()["lua.pk"]
        run = self.game.run(size="128x72")
        self.assertEqual(run.code, 0, run.report())
        self.assertEqual(run.uncaught, [])
        outcomes = dict(line[1:].split("|") for line in run.lines)
        self.assertEqual(outcomes.pop("statuses").split()[0], "1")
        self.assertEqual(outcomes, {kind.replace(" ", "_"): text for kind, text in expected.items()})

    def test_damaged_pictures_sounds_and_bundles(self):
        cases = []
        for factory, files in media(self.rng).items():
            for name, body in files.items():
                path = f"/{factory}/{len(cases)}"
                self.server.route(path, Reply(body))
                cases.append(f'{{"{factory}", "{name}", "{self.server.url}{path[1:]}"}}')
        self.game.boot(f"CASES = {{{', '.join(cases)}}}" + MEDIA_SCRIPT)
        self.game.packaged["lua.pk"] = self.game.packs()["lua.pk"]
        run = self.game.run(size="128x72")
        self.assertEqual(run.code, 0, run.report())
        outcomes = dict(line.rsplit("|", 1) for line in run.lines)
        self.assertEqual(len(outcomes), len(cases), run.stdout)
        readable_sounds = {"endless wav", "wav cut", "wav changed"}
        expected = {"GetTexture|" + name: "nothing" for name in media(random.Random(0))["GetTexture"]}
        expected |= {"GetAudioClip|" + name: "nothing" for name in media(random.Random(0))["GetAudioClip"]
                     if name not in readable_sounds}
        expected |= {f"GetAssetBundle|template {name}": "bundle 1" for name in ("deep", "deep object", "huge numbers",
                                                                                  "wrong shapes", "cut json",
                                                                                  "sprites out of range")}
        expected |= {"GetAssetBundle|picture inside cut": "bundle 0", "GetAssetBundle|garbage": "nothing",
                     "GetAssetBundle|empty": "nothing", "GetAssetBundle|bundle cut": "nothing"}
        self.assertEqual({key: outcomes[key] for key in expected}, expected)
        # The author learns which file of which bundle is at fault.
        self.assertEqual([text for text in run.uncaught if not re.match(r"\d+/(t\.json|p\.png|s\.wav)\b", text)], [])
        self.assertEqual(len(run.uncaught), 8)

    def test_a_huge_version_reply_leaves_a_short_log(self):
        self.publish()
        self.server.route("/version", Reply(b"<" * (64 << 20), status=500), Reply(b"7" * (16 << 20)))
        run = self.game.run(step=0.1)
        self.assertEqual(run.code, 0, run.report())
        self.assertEqual(run.lines, ["packaged v1.0.29307 r0"])
        self.assertIn(f"request main version failed: {'<' * 256}... (67108864 bytes)", run.log)
        self.assertLess(sum(path.stat().st_size for path in self.game.data.glob("logs/*/*.log")), 1 << 20)

    def test_a_reply_too_large_to_hold_is_refused_and_memory_stays_bounded(self):
        self.server.route("/announced", Reply(b"x" * (65 << 20)))
        self.server.route("/endless", Reply(b"y" * (1 << 20), endless=True))
        self.game.boot(f'SERVER = "{self.server.url[:-1]}"' + """
function GameAppInit()
  GameApp.CreateTasklet(function()
    for _, path in ipairs { "/announced", "/endless" } do
      local answer
      KVantaWebRequestHelper.Get(SERVER .. path, function(request)
        answer = tostring(request.isNetworkError) .. " " .. #request.bytes .. " " .. request.error
      end)
      while not answer do Tasklet.WaitFrames(1) end
      print(path .. "|" .. answer)
    end
  end)
end""")
        self.game.packaged["lua.pk"] = self.game.packs()["lua.pk"]
        client = self.game.start(size="128x72", step=0.1)
        refusal = "true 0 The reply is larger than 64 MiB, so it was refused"
        self.assertEqual(client.wait_for("/announced|"), f"/announced|{refusal}")
        self.assertEqual(client.wait_for("/endless|"), f"/endless|{refusal}")
        status = pathlib.Path(f"/proc/{client.process.pid}/status").read_text()
        peak = int(re.search(r"VmHWM:\s*(\d+) kB", status).group(1))
        run = client.quit()
        self.assertEqual(run.code, 0, run.report())
        self.assertLess(peak, 1 << 20, "kB at the peak, far below what an endless reply held would take")

    def test_lists_beyond_their_limits_are_refused_and_the_running_version_stays(self):
        """A table or a file list followed by endless comments, a huge table that an older client cached, a file
        list that is missing, and a huge file map in the package."""
        script = """
            function GameAppInit() print("%s " .. GameApp.Version) end
            local frames = 0
            function GameAppUpdate() frames = frames + 1 if frames == 30 then print("still drawing") Quit() end end"""
        self.game.boot(script % "eight")
        eight = self.game.packs()["lua.pk"]
        self.game.boot(script % "running")
        running = self.files["lua.pk"] = self.game.packs()["lua.pk"]
        comments = b"# a comment that goes on\n" * 40_000
        cached_table = self.game.data / TABLE

        def run():
            client = self.game.start(step=0.1)
            client.wait_for("still drawing")
            status = pathlib.Path(f"/proc/{client.process.pid}/status").read_text()
            run = client.finish()
            self.assertEqual(run.code, 0, run.report())
            self.assertEqual(run.uncaught, [])
            largest = max(path.stat().st_size for path in self.game.data.rglob("*") if path.is_file())
            self.assertLess(largest, 8 << 20, "bytes of the largest file in the data directory")
            self.assertLess(int(re.search(r"VmHWM:\s*(\d+) kB", status).group(1)), 700 << 10, "kB at the peak")
            return run

        def plain_table(version):
            files = {"android/files.txt": "".join(f"{path}\n" for path in self.files).encode(), **self.files}
            rows = "".join(f"{path}\t{version}\t{len(body)}\t{zlib.crc32(body)}\n" for path, body in files.items())
            return f"url\tversion\tsize\tcrc\n{rows}".encode()

        served = self.publish(7)[f"/{TABLE}.7"]
        self.game.packaged["maps.txt"] = b"\0" * (5 << 20)
        unmapped = run()
        self.assertEqual(unmapped.lines, ["running v1.0.29307 r7", "still drawing"])
        self.assertIn("Load file mapping failed: maps.txt is larger than 4 MiB, so it was refused", unmapped.errors)
        del self.game.packaged["maps.txt"]

        self.publish(8)
        self.server.route(f"/{TABLE}.8", Reply(plain_table(8), padding=comments))
        refused = run()
        self.assertEqual(refused.lines, ["running v1.0.29307 r7", "still drawing"])
        self.assertIn(f"{TABLE}.8 retry times 0, The reply is larger than 8 MiB", refused.log)
        self.assertIn("keep main version 7 rather than 8", refused.errors)

        self.server.route("/version", Reply(b"7"))
        cached_table.write_bytes(plain_table(7) + comments * 24)
        (self.game.data / "cfg.txt").write_bytes(b"Padding=x\n" * 120_000)
        mended = run()
        self.assertEqual(mended.lines, ["running v1.0.29307 r7", "still drawing"])
        self.assertIn(f"{TABLE} is larger than 8 MiB, so it was refused", mended.log)
        self.assertEqual(cached_table.read_bytes(), served)
        self.assertIn("cfg.txt is larger than 1 MiB, so it was refused", mended.log)
        self.assertFalse((self.game.data / "cfg.txt").exists())

        # Version 8 lists another pack, but its file list never comes: twice over, the client starts version 7.
        self.files["lua.pk"] = eight
        lists = {"The reply is larger than 4 MiB": Reply(b"lua.pk\n", padding=comments), "code 404": Reply(status=404)}
        for fault, reply in lists.items():
            for _ in range(2):
                self.publish(8)
                self.server.route("/android/files.txt.8", reply)
                kept = run()
                self.assertEqual(kept.lines, ["running v1.0.29307 r7", "still drawing"], fault)
                failure = f"Load file failed {self.server.url}android/files.txt.8 retry times 0, "
                self.assertIn(fault, next(line for line in kept.errors if line.startswith(failure)))
                self.assertIn("load file list failed, check for update stopped!", kept.errors)
                self.assertIn("keep main version 7 rather than 8", kept.errors)
                self.assertEqual(cached_table.read_bytes(), served)
                self.assertEqual((self.game.data / "lua.pk").read_bytes(), running)

        self.publish(8)
        self.assertEqual(run().lines, ["eight v1.0.29307 r8", "still drawing"])
        self.assertEqual((self.game.data / "lua.pk").read_bytes(), eight)

    def test_a_kill_before_the_file_list_keeps_the_running_version(self):
        """The client is killed once version 8's table is cached and while its file list is on the way. The next
        start, whose file list is refused, runs version 7 on its own table; the one after takes version 8 whole."""
        self.publish(7)
        self.assertEqual(self.game.run(step=0.1).lines, ["new v1.0.29307 r7"])
        served = (self.game.data / TABLE).read_bytes()
        self.files["lua.pk"] = eight = self.script("eight")

        def text_of(path):
            """The client replaces the file as this reads it, so it may be gone for a moment."""
            try:
                return path.read_text()
            except FileNotFoundError:
                return None

        def kill_before_the_file_list():
            answers = self.publish(8)
            self.server.route("/android/files.txt.8", Reply(answers["/android/files.txt.8"], stall=True))
            client = self.game.start(step=0.1)
            companion = self.game.data / f"{TABLE}.ver"
            client.wait_until(lambda: self.server.requests_to("/android/files.txt.8") and text_of(companion) == "8")
            self.assertEqual(client.kill().code, -9)

        kill_before_the_file_list()
        self.server.route("/android/files.txt.8", Reply(status=404))
        kept = self.game.run(step=0.1)
        self.assertEqual(kept.lines, ["new v1.0.29307 r7"], kept.report())
        self.assertIn("keep main version 7 rather than 8", kept.errors)
        self.assertEqual((self.game.data / TABLE).read_bytes(), served)
        self.assertEqual((self.game.data / "lua.pk").read_bytes(), self.new)

        kill_before_the_file_list()
        self.publish(8)
        taken = self.game.run(step=0.1)
        self.assertEqual(taken.lines, ["eight v1.0.29307 r8"], taken.report())
        self.assertEqual((self.game.data / "lua.pk").read_bytes(), eight)
        # Without what the kills set aside, or the temporary files that they cut short.
        self.assertEqual(sorted(path.name for path in (self.game.data / "android").glob("*")),
                         ["files.txt", "files.txt.ver", "versions.txt", "versions.txt.ver"])

    def test_a_first_start_without_the_file_list_starts_the_packaged_version(self):
        answers = self.publish(8)
        self.server.route("/android/files.txt.8", Reply(status=404))
        run = self.game.run(step=0.1)
        self.assertEqual(run.lines, ["packaged v1.0.29307 r0"], run.report())
        self.assertIn("load file list failed, check for update stopped!", run.errors)
        self.assertFalse((self.game.data / TABLE).exists())
        self.assertEqual((self.game.data / "lua.pk").read_bytes(), self.old)

        self.server.route("/android/files.txt.8", Reply(answers["/android/files.txt.8"]))
        self.assertEqual(self.game.run(step=0.1).lines, ["new v1.0.29307 r8"])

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
        self.assertLess(peak, 560 << 10, "kB at the peak, below what the pack inflates to")


main()
