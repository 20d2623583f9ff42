"""The scripts' socket client against a real peer on loopback."""
import os
import socket
import struct
import time

from harness import ClientTest, main

# Prints each event. A test gives `Run`, which runs as a routine, and may give `On[event]`.
PRELUDE = """
On, SocketManager = {}, {}
for _, event in ipairs{ "OnConnecting", "OnConnect", "OnConnectFailed", "OnDisconnect" } do
  SocketManager[event] = function(self, id)
    print("> " .. event .. " " .. id .. " " .. client.StateInt .. (self == SocketManager and "" or " without self"))
    if On[event] then On[event]() end
  end
end
function Say(text) print("> " .. tostring(text)) end
function Connect(port) client = client or LuaSocketClient.New("game") client:Connect("127.0.0.1", port or PORT) end
function Await(state) while client.StateInt ~= state do Tasklet.WaitFrames(1) end end
function Send(bytes) client:Send(ByteBuffer.New(bytes)) end
function GameAppInit() GameApp.CreateTasklet(function() Run() Quit() end) end
"""
CONNECTED = ["OnConnecting game 3", "OnConnect game 1"]
LOST = "HandleMessage, _socket.Connected == false"


def frame(body):
    return struct.pack("<H", len(body)) + body


def read(peer, count=None):
    """That many bytes, or all up to the close."""
    with peer.makefile("rb", buffering=0) as stream:
        data = b""
        while len(data) != count and (piece := stream.read(count - len(data) if count else 65536)):
            data += piece
        return data


def said(client):
    return [line[2:] for line in client.lines if line.startswith("> ")]


class Socket(ClientTest):
    def setUp(self):
        super().setUp()
        self.listener = self.enterContext(socket.create_server(("127.0.0.1", 0)))
        self.listener.settimeout(60)
        # Bound but not listening, so that nothing else can take the port.
        self.closed = self.enterContext(socket.socket())
        self.closed.bind(("127.0.0.1", 0))

    def start(self, script):
        ports = f"PORT, CLOSED = {self.listener.getsockname()[1]}, {self.closed.getsockname()[1]}"
        self.game.boot(ports + PRELUDE + script)
        return self.game.start(size="128x72")

    def accept(self):
        peer = self.enterContext(self.listener.accept()[0])
        peer.settimeout(60)
        peer.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        return peer

    def test_scrambles_with_a_counter_for_each_connection(self):
        client = self.start(r"""
            function Run()
              On.OnConnecting = function() Send("too early") end
              Connect() client.EncryptToken = "ab" Await(1)
              Send("\1\0AB") Send("\1\0AB")
              Connect() Await(1) Send("\1\0AB")
              client:Close() client.EncryptToken = "中"
              Connect() Await(1) Send("\0\0")
              client:Close() client.EncryptToken = ""
              Connect() for _ = 1, 10000 do Send("too early") end
              repeat until client.connected
              Send("plain") Await(1)
            end""")
        self.assertEqual(read(self.accept()).hex(" "), "04 00 63 61 23 23 04 00 c5 c2 85 80")
        self.assertEqual(read(self.accept()).hex(" "), "04 00 63 61 23 23")
        self.assertEqual(read(self.accept()).hex(" "), "02 00 2d 2d")
        self.assertEqual(read(self.accept()), frame(b"plain"))
        self.assertClean(client.finish())
        self.assertEqual(said(client), CONNECTED * 4)

    def test_frames_a_stream_that_comes_in_pieces(self):
        client = self.start("""
            function Run()
              Connect() Await(2) Tasklet.Wait(1)
              local buffer = ByteBuffer.New()
              local function Show(...) Say(select("#", ...) .. " " .. tostring((...)) .. " " .. #buffer) end
              for _ = 1, 4 do Show(client:Recv(buffer)) end
              Say(buffer:Get() == "a\\0\\0b") Say(client.connected)
            end""")
        peer = self.accept()
        client.wait_for("OnConnect game")
        bodies = [b"x" * 8192, b"\xfe\xff" + b"y" * 8191, b"", b"z" * 65535, b"a\0\0b"]
        stream = b"".join(map(frame, bodies))
        cuts = [0, 1, 3, 8193, 8195, 9000, 16390, len(stream) - 5, len(stream)]
        for begin, end in zip(cuts, cuts[1:]):
            peer.sendall(stream[begin:end])
            time.sleep(0.002)
        peer.close()
        self.assertClean(client.finish(), "Socket recv pack too large by length 8193 id -2", "length 65535", LOST)
        self.assertEqual(said(client), CONNECTED + ["OnDisconnect game 2", "1 true 8192", "1 nil 8192", "1 true 4",
                                                    "0 nil 4", "true", "false"])

    def test_refuses_what_it_cannot_send_whole(self):
        client = self.start("""
            function Run()
              Connect() Await(1)
              Send(("x"):rep(8191)) Send("") client:Send("text") client:Recv({}) Send(("y"):rep(8190))
              Say(select(2, pcall(client.Send, client)))
              Say(select(2, pcall(client.Connect, client, "127.0.0.1")))
            end""")
        self.assertEqual(read(self.accept()), frame(b"y" * 8190))
        self.assertClean(client.finish(), "send data error, length -1", "send data error, length 0",
                         "send data with error arg type", "recv data with error arg type")
        self.assertIn("no overload for method takes '1' arguments", client.stdout)
        self.assertIn("invalid arguments to method: LuaSocketClient.Connect", client.stdout)

    def test_failed_and_abandoned_attempts(self):
        client = self.start("""
            function Run()
              Connect(CLOSED) Await(4)
              Connect() client:Close() Tasklet.Wait(2) Say(client.StateInt)
              client:Connect("999.1.1.1", 1)
              client:Connect("", 1) Say(client.StateInt)
              Connect() client:Dispose() client:Close() Connect() Tasklet.Wait(2) Say(client.StateInt)
              Say(pcall(client.Connect, LuaSocketClient.New("no host")))
              SocketManager = nil
              Say(pcall(LuaSocketClient.New, "no table"))
            end""").finish()
        self.assertClean(client, "luasocket connect callback: ", "LuaSocketClient.Connect Error:",
                         "skip connect in SocketState.dispose")
        connecting, failed = "OnConnecting game 3", "OnConnectFailed game 4"
        self.assertEqual(said(client), [connecting, failed, connecting, "5", connecting, failed, "5", connecting, "6",
                                        "false", "false"])

    def test_handlers_may_connect_close_and_raise(self):
        client = self.start("""
            function Run()
              On.OnConnecting = function() error("refused") end
              Say(pcall(Connect)) Say(client.StateInt)
              On.OnConnecting = function() client:Close() end
              Connect() Tasklet.Wait(1) Say(client.StateInt)
              On.OnConnecting = function() On.OnConnecting = nil Connect() end
              On.OnDisconnect = function() Connect() On.OnConnect = function() Send("again") client:Dispose() end end
              Connect(CLOSED) Await(6)
            end""")
        peer = self.accept()
        client.wait_for("OnConnect game")
        peer.close()
        self.assertEqual(read(self.accept()), frame(b"again"))
        self.assertClean(client.finish(), LOST)
        connecting = CONNECTED[0]
        self.assertEqual(said(client), [connecting, "false", "3", connecting, "5", connecting, *CONNECTED,
                                        "OnDisconnect game 2", *CONNECTED])

    def test_a_reset_by_the_peer_is_a_disconnect(self):
        client = self.start("function Run() Connect() Await(2) end")
        peer = self.accept()
        client.wait_for("OnConnect game")
        peer.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        peer.close()
        self.assertClean(client.finish(), "socket recv thread: ", "HandleMessage, threadException")

    def test_a_peer_that_closes_before_the_first_poll_was_still_connected(self):
        """The script holds the main thread until the peer has sent a header and gone, so no poll saw it up."""
        gone = self.game.root / "peer gone"
        client = self.start(f"""
            function Run()
              Connect()
              while not io.open([[{gone}]]) do end
              local deadline = os.clock() + 0.2
              while os.clock() < deadline do end
              Await(2)
            end""")
        peer = self.accept()
        peer.sendall(struct.pack("<H", 5))
        peer.close()
        gone.write_text("")
        self.assertClean(client.finish(), LOST)
        self.assertEqual(said(client), [*CONNECTED, "OnDisconnect game 2"])

    def test_the_boot_script_may_connect(self):
        client = self.start("Connect() function Run() Await(1) end").finish()
        self.assertClean(client)
        self.assertEqual(said(client), CONNECTED)

    def test_a_restart_ends_connections_that_no_script_holds(self):
        client = self.start("""
            function Run() Say("up") while true do Tasklet.Wait(1) end end
            function OnEscapeKeyUp() On.OnConnect = function() Send("hi") client = nil end Connect() end
            function OnApplicationPause() collectgarbage() collectgarbage() Say("collected") end
            function OnApplicationExternCall() GameApp.Reset("again") end""")
        count_threads = lambda: len(os.listdir(f"/proc/{client.process.pid}/task"))
        client.wait_for("> up")
        idle = count_threads()
        client.send("key Escape")
        peer = self.accept()
        self.assertEqual(read(peer, 4), frame(b"hi"))
        client.send("pause")
        client.wait_for("collected")
        self.assertEqual(count_threads(), idle + 2)
        client.send("message GameApp OnExternCall x")
        self.assertEqual(read(peer), b"")
        client.wait_for("> up")
        self.assertLessEqual(count_threads(), idle)
        self.assertClean(client.quit())

    def test_quits_while_the_peer_reads_nothing(self):
        client = self.start("""
            function Run()
              Connect() Await(1)
              for _ = 1, 4000 do Send(("x"):rep(8190)) end
              Tasklet.Wait(1)
            end""")
        self.accept()
        self.assertClean(client.finish())


main()
