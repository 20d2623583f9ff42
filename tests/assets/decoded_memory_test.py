"""Small files that decode to a great deal: a long sound and pictures of 8192 x 8192. The client holds what the
content budget allows, refuses the rest by the file's name, and goes on drawing frames."""
import pathlib
import re
import struct
import time
import zipfile
import zlib
import io

from harness import ClientTest, Reply, main

AUDIO_DIR = "res/android/assets/audio/"
PEAK_LIMIT_KB = 700_000
LONGEST_FRAME = 0.5


def deflated_zip(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, body in entries.items():
            archive.writestr(name, body)
    return buffer.getvalue()


def long_wav(samples):
    """8-bit mono at 8 kHz: a square wave at half of full scale."""
    data = (b"\xc0" * 40 + b"\x40" * 40) * (samples // 80)
    format = struct.pack("<HHIIHH", 1, 1, 8000, 8000, 1, 8)
    return b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<I", 16) + format + b"data" + \
        struct.pack("<I", len(data)) + data


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def black_png(side):
    packer, row = zlib.compressobj(9), bytes(1 + side * 4)
    pixels = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", pixels) + png_chunk(b"IEND", b"")


class DecodedMemory(ClientTest):
    def start_watched(self, script):
        """Starts the script on the wall clock, and counts how long each frame took, by its printed line."""
        self.game.boot(script + """
local frame = 0
function GameAppUpdate() frame = frame + 1 print("frame " .. frame) end""")
        client = self.game.start(size="128x72", step=None)
        return client

    def watch(self, client, until, frames_after=30):
        times, seen_at = [], None
        while True:
            line = client.next_line()
            if line is None:
                self.fail(f"the client ended\n{client.finish().report()}")
            if line.startswith("frame "):
                times.append(time.monotonic())
                if seen_at is not None and len(times) - seen_at >= frames_after:
                    break
            elif until in line and seen_at is None:
                seen_at = len(times)
        status = pathlib.Path(f"/proc/{client.process.pid}/status").read_text()
        peak = int(re.search(r"VmHWM:\s*(\d+) kB", status).group(1))
        longest = max(later - earlier for earlier, later in zip(times[5:], times[6:]))
        return peak, longest

    def test_a_long_mono_sound_is_held_once(self):
        self.game.resources[AUDIO_DIR + "long.ab"] = deflated_zip({"long.wav": long_wav(134_000_000)})
        client = self.start_watched(f"""
function GameAppInit()
  GameApp.CreateTasklet(function()
    Tasklet.WaitFrames(10)
    GameApp.loader:LoadAsset(Framework.KAssetType.Audio, "{AUDIO_DIR}long.ab", function(path, asset)
      GameApp.AudioManager:PlayMusic("{AUDIO_DIR}long.ab", false, nil)
      print("playing")
    end)
  end)
end""")
        peak, longest = self.watch(client, "playing")
        run = client.quit()
        self.assertEqual(run.code, 0, run.report())
        self.assertLess(peak, PEAK_LIMIT_KB, "kB at the peak")
        self.assertLess(longest, LONGEST_FRAME, "seconds of the longest frame")
        played = memoryview((self.game.root / "sound.raw").read_bytes()).cast("f")
        # Half of full scale, at the music's volume of 0.8, on both speakers.
        self.assertAlmostEqual(max(played[-20000::2]), 0.4, delta=0.01)
        self.assertAlmostEqual(max(played[-20001::2]), 0.4, delta=0.01)

    def test_pictures_fetched_at_once_stay_within_the_budget(self):
        picture = black_png(8192)
        bundle = deflated_zip({"first.png": picture, "second.png": picture})
        for index in range(6):
            self.game.server.route(f"/pictures{index}.ab", Reply(bundle))
        client = self.start_watched(f"""
SERVER = "{self.game.server.url}"
HELD = {{}}
function GameAppInit()
  GameApp.CreateTasklet(function()
    Tasklet.WaitFrames(10)
    local answered = 0
    for index = 0, 5 do
      KVantaWebRequestHelper.GetAssetBundle(SERVER .. "pictures" .. index .. ".ab", 0, function(request)
        HELD[index] = request.assetBundle
        pcall(function() request.assetBundle:LoadAllAssets() end)
        answered = answered + 1
        if answered == 6 then print("answered") end
      end)
    end
  end)
end""")
        peak, _ = self.watch(client, "answered")
        run = client.quit()
        self.assertEqual(run.code, 0, run.report())
        self.assertLess(peak, PEAK_LIMIT_KB, "kB at the peak")
        refusals = [error for error in run.errors + run.uncaught if "cannot load first.png: it needs 256.0 MiB" in error]
        self.assertGreaterEqual(len(refusals), 5, run.report())


if __name__ == "__main__":
    main()
