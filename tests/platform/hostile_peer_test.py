"""A game server that sends damage: random bytes, lengths at every limit, frames in single bytes and a reset."""
import os
import pathlib
import random
import re
import socket
import struct
import threading
import time

from harness import ClientTest, main

# Reads every body as it comes and prints its length, until the peer is gone and nothing is left.
SCRIPT = """
SocketManager = {}
function SocketManager:OnConnect() print("connected") end
function SocketManager:OnDisconnect() print("disconnected") end
function Pack(...) return { n = select("#", ...), ... } end
function GameAppInit()
  GameApp.CreateTasklet(function()
    local client = LuaSocketClient.New("game")
    client:Connect("127.0.0.1", PORT)
    local buffer = ByteBuffer.New()
    while true do
      -- The end comes after the last body, so an empty queue after it means all were read.
      local ended = client.StateInt == 2 or client.StateInt == 6
      local got = Pack(client:Recv(buffer))
      if got.n == 0 then
        if ended then break end
        Tasklet.WaitFrames(1)
      else
        print("body " .. (got[1] and #buffer or 0))
      end
    end
    Quit()
  end)
end
"""
# Reads nothing until Escape, then all.
FLOOD_SCRIPT = """
SocketManager = {}
function SocketManager:OnConnect() print("connected") end
function GameAppInit()
  client = LuaSocketClient.New("game")
  client:Connect("127.0.0.1", PORT)
end
function OnEscapeKeyUp()
  GameApp.CreateTasklet(function()
    local buffer, count, sizes = ByteBuffer.New(), 0, {}
    while true do
      local closed = client.StateInt == 2
      if select("#", client:Recv(buffer)) > 0 then
        count = count + 1
        sizes[#buffer] = true
      elseif closed then
        break
      else
        Tasklet.WaitFrames(1)
      end
    end
    print("read " .. count .. " bodies of " .. next(sizes) .. " bytes")
    Quit()
  end)
end
"""
LIMIT = 8192  # longer bodies are skipped
LOST = "HandleMessage, _socket.Connected == false"


def resident_kb(client):
    status = pathlib.Path(f"/proc/{client.process.pid}/status").read_text()
    return int(re.search(r"VmRSS:\s*(\d+) kB", status).group(1))


def frame_of(body):
    return struct.pack("<H", len(body)) + body


def frame(length, rng):
    return struct.pack("<H", length) + rng.randbytes(length)


def expected_bodies(stream):
    """The bodies that whole frames of the stream deliver, as their lengths."""
    at, lengths = 0, []
    while len(stream) - at >= 2:
        (length,) = struct.unpack_from("<H", stream, at)
        if at + 2 + length > len(stream):
            break
        if length <= LIMIT:
            lengths.append(length)
        at += 2 + length
    return lengths


class HostilePeer(ClientTest):
    def setUp(self):
        super().setUp()
        self.listener = self.enterContext(socket.create_server(("127.0.0.1", 0)))
        self.listener.settimeout(60)

    def serve(self, stream, cuts, reset=False):
        """Sends the stream in the given pieces, then closes, by a reset when asked. Returns the client's run."""
        self.game.boot(f"PORT = {self.listener.getsockname()[1]}" + SCRIPT)
        client = self.game.start(size="128x72")
        peer = self.enterContext(self.listener.accept()[0])
        peer.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        client.wait_for("connected")
        for begin, end in zip(cuts, cuts[1:]):
            peer.sendall(stream[begin:end])
        if reset:
            peer.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        peer.close()
        return client.finish()

    def bodies(self, run):
        return [int(line.split()[1]) for line in run.lines if line.startswith("body ")]

    def assertSurvived(self, run, stream, *expected, whole=True):
        """A reset may drop what the client had not read yet, so then the bodies need only begin as expected."""
        self.assertEqual(run.code, 0, run.report())
        self.assertEqual(run.uncaught, [])
        bodies = self.bodies(run)
        self.assertEqual(bodies, expected_bodies(stream)[:None if whole else len(bodies)])
        self.assertIn("disconnected", run.lines)
        allowed = ("Socket recv pack too large by length", LOST, *expected)
        self.assertEqual([error for error in run.errors if not any(part in error for part in allowed)], [])

    def test_lengths_at_every_limit_and_signed_ones(self):
        rng = random.Random(5101)
        lengths = [0, 1, 8190, 8191, 8192, 8193, 32767, 32768, 65534, 65535, 0, 1]
        stream = b"".join(frame(length, rng) for length in rng.sample(lengths, len(lengths)))
        cuts = sorted({0, len(stream), *rng.sample(range(1, len(stream)), 40)})
        run = self.serve(stream, cuts)
        self.assertSurvived(run, stream)
        self.assertEqual(sorted(self.bodies(run)), [0, 0, 1, 1, 8190, 8191, 8192])

    def test_random_bytes_then_a_reset_in_the_middle_of_a_frame(self):
        rng = random.Random(5102)
        stream = rng.randbytes(300_000) + struct.pack("<H", 5000) + b"cut short"
        cuts = sorted({0, len(stream), *rng.sample(range(1, len(stream)), 200)})
        run = self.serve(stream, cuts, reset=True)
        self.assertSurvived(run, stream, "socket recv thread: ", "HandleMessage, threadException",
                            whole=False)

    def test_frames_split_at_every_byte(self):
        rng = random.Random(5103)
        stream = b"".join(frame(rng.choice([0, 1, 2, 7, 300]), rng) for _ in range(30))
        run = self.serve(stream, range(len(stream) + 1))
        self.assertSurvived(run, stream)

    def test_a_flood_waits_in_the_network_until_the_script_reads_it(self):
        self.game.boot(f"PORT = {self.listener.getsockname()[1]}" + FLOOD_SCRIPT)
        # The address sanitizer holds freed memory back; little of it, so that the size shows what is in use.
        sanitizer = os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=4"
        client = self.game.start(size="128x72", environment={"ASAN_OPTIONS": sanitizer})
        peer = self.enterContext(self.listener.accept()[0])
        client.wait_for("connected")
        idle = resident_kb(client)
        body, count, sent = bytes(range(256)) * 32, 30_000, []  # 240 MB in all
        chunk = frame_of(body) * 100

        def flood():
            for _ in range(count // 100):
                peer.sendall(chunk)
                sent.append(len(chunk))
            peer.close()

        sender = threading.Thread(target=flood)
        sender.start()
        # Until the peer can send no more, or the client holds too much.
        seen, still_since = 0, time.monotonic()
        while sender.is_alive() and resident_kb(client) - idle < 200_000 and time.monotonic() - still_since < 1:
            if len(sent) != seen:
                seen, still_since = len(sent), time.monotonic()
            time.sleep(0.01)
        grown = resident_kb(client) - idle
        client.send("key Escape")
        run = client.finish()
        sender.join()
        self.assertLess(grown, 200_000, "kB while the script read nothing")
        self.assertEqual(run.code, 0, run.report())
        self.assertEqual(run.lines[-1], f"read {count} bodies of {len(body)} bytes")


main()
