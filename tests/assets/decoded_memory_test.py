"""Small files that decode to a great deal: a long sound and pictures of 8192 x 8192. The client holds what the
content budget allows, refuses the rest by the file's name, and goes on drawing frames without a long one."""
import os
import pathlib
import re
import struct
import zipfile
import zlib
import io

from harness import ClientTest, Reply, main

AUDIO_DIR = "res/android/assets/audio/"
# The sanitizers' build is unoptimised, so its frames say nothing of the client's; and the address sanitizer's
# shadow and bookkeeping add about half again to a peak of this size, though a client that held what it refused
# would still pass it by gigabytes.
SANITIZED = "ASAN_OPTIONS" in os.environ
PEAK_LIMIT_KB = 1_300_000 if SANITIZED else 700_000
LONGEST_FRAME = float("inf") if SANITIZED else 0.5
# The sound device copies a clip a few pieces a frame, so that the frames of a long one's copy are ordinary ones.
LONGEST_FRAME_OF_THE_DEVICE_COPY = float("inf") if SANITIZED else 0.1
# At 4 MiB a frame, the device has the whole of the longest sound that may be decoded in 65 frames.
FRAMES_OF_THE_DEVICE_COPY = 90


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


class Bits:
    """Entropy-coded bits, with the zero byte that must follow each 0xFF."""

    def __init__(self):
        self.bytes, self.value, self.count = bytearray(), 0, 0

    def put(self, value, length):
        for shift in range(length - 1, -1, -1):
            self.value, self.count = self.value << 1 | (value >> shift & 1), self.count + 1
            if self.count == 8:
                self.bytes += b"\xff\x00" if self.value == 0xFF else bytes([self.value])
                self.value, self.count = 0, 0

    def finish(self):
        if self.count:
            self.put((1 << (8 - self.count)) - 1, 8 - self.count)
        return bytes(self.bytes)


def segment(marker, body):
    return bytes([0xFF, marker]) + struct.pack(">H", len(body) + 2) + body


def progressive_grey_jpeg(side):
    """Two scans over side x side grey: the first coefficient of each block, then the rest as runs of empty
    blocks. libjpeg holds every coefficient of such a file while it decodes."""
    blocks = (side // 8) ** 2
    first = Bits()
    for _ in range(blocks):
        first.put(0, 1)  # no change from the block before
    rest, left = Bits(), blocks
    while left >= 32767:
        rest.put(0, 1), rest.put(32767 - 16384, 14)  # a run of 16384 and more
        left -= 32767
    assert left == 32, left
    rest.put(0b10, 2), rest.put(0, 5)  # a run of 32
    scan = bytes([1, 1, 0x00])
    return (b"\xff\xd8" + segment(0xDB, b"\x00" + bytes([1] * 64)) +
            segment(0xC2, struct.pack(">BHHB", 8, side, side, 1) + b"\x01\x11\x00") +
            segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00") +
            segment(0xC4, b"\x10" + bytes([1, 1] + [0] * 14) + b"\xe0\x50") +
            segment(0xDA, scan + bytes([0, 0, 0])) + first.finish() +
            segment(0xDA, scan + bytes([1, 63, 0])) + rest.finish() + b"\xff\xd9")


class DecodedMemory(ClientTest):
    def start_watched(self, script):
        """Starts the script on the wall clock, and has each frame print when it began."""
        self.game.boot(script + """
function GameAppUpdate() print("frame " .. Clock.realTime) end""")
        # The address sanitizer holds freed memory back; little of it, so that the peak shows what is in use.
        sanitizer = os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=4"
        client = self.game.start(size="128x72", step=None, environment={"ASAN_OPTIONS": sanitizer})
        return client

    def watch(self, client, until, frames_after=30):
        times, seen_at = [], None
        while True:
            line = client.next_line()
            if line is None:
                self.fail(f"the client ended\n{client.finish().report()}")
            if line.startswith("frame "):
                times.append(float(line.split()[1]))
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
        peak, longest = self.watch(client, "playing", FRAMES_OF_THE_DEVICE_COPY)
        run = client.quit()
        self.assertEqual(run.code, 0, run.report())
        self.assertLess(peak, PEAK_LIMIT_KB, "kB at the peak")
        self.assertLess(longest, LONGEST_FRAME_OF_THE_DEVICE_COPY, "seconds of the longest frame")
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
        self.assertWithinTheBudget(client, "cannot load first.png: it needs 256.0 MiB", 5)

    def test_textures_fetched_at_once_stay_within_the_budget(self):
        picture = progressive_grey_jpeg(8192)
        for index in range(8):
            self.game.server.route(f"/picture{index}.jpg", Reply(picture))
        client = self.start_watched(f"""
SERVER = "{self.game.server.url}"
HELD = {{}}
function GameAppInit()
  GameApp.CreateTasklet(function()
    Tasklet.WaitFrames(10)
    local answered = 0
    for index = 0, 7 do
      KVantaWebRequestHelper.GetTexture(SERVER .. "picture" .. index .. ".jpg", function(request)
        HELD[index] = request.texture
        answered = answered + 1
        if answered == 8 then print("answered") end
      end)
    end
  end)
end""")
        self.assertWithinTheBudget(client, "needs 384.0 MiB of memory", 7)

    def assertWithinTheBudget(self, client, refusal, refusals):
        peak, longest = self.watch(client, "answered")
        run = client.quit()
        self.assertEqual(run.code, 0, run.report())
        self.assertLess(peak, PEAK_LIMIT_KB, "kB at the peak")
        self.assertLess(longest, LONGEST_FRAME, "seconds of the longest frame")
        self.assertGreaterEqual(len([error for error in run.errors + run.uncaught if refusal in error]), refusals,
                                run.report())


if __name__ == "__main__":
    main()
