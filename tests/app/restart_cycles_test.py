"""Many restarts with everything in flight leave nothing behind, and a quit at any moment ends the client at once
and well."""
import itertools
import json
import os
import pathlib
import re
import shutil
import socket
import threading
import time

from harness import ClientTest, Reply, fixtures, main

AUDIO = "res/android/assets/audio/theme.ab"
MAP = "res/android/resources/map/"
TEMPLATE = {"kind": "Holon", "name": "BagView",
            "components": [{"kind": "RectTransform", "sizeDelta": [300, 200]}, {"kind": "Image", "color": [1, 0, 0, 1]},
                           {"kind": "Button"}]}

# Each start enters the world and opens a view, and starts a tween, a timer, a routine, a download, a sound and a
# connection, and then restarts while all of them are under way. LAST ends it; the starts in MEASURED wait to be measured first.
BUSY_START = """
local starts = GameApp.HasGameParam("starts") and GameApp.GetGameParam("starts") + 1 or 1
GameApp.SetGameParam("starts", starts)
ViewManager, BagView, SocketManager = {}, {}, {}
for _, event in ipairs { "OnConnecting", "OnConnect", "OnConnectFailed", "OnDisconnect" } do
  SocketManager[event] = function() end
end
local measured = false
function OnApplicationExternCall() measured = true end

function BagView.Init(view)
  view:TweenMoveYoyo("", 10, 1, 1)
  view:AddButtonOnClickByPath("", function() end)
end

function GameAppInit()
  GameApp.CreateScene(1, "plain", 2000, 1500):OnMainUnitMove(Vector2.New(1000, 1072))
  GameApp.ViewManager:CreateView("BagView", 4)
  GameApp.SendWWWRequest(SERVER .. "slow", function() end)
  KVantaWebRequestHelper.Get(SERVER .. "slow", function() end)
  TweenUtil.TweenFloat(0, 1, 1000, function() end)
  GameApp.TimerManager:RegisterFrameLoop(1, function() end)
  GameApp.TimerManager:RegisterOnce(30, function() end)
  GameApp.AudioManager:PlayMusic(AUDIO, true, nil)
  GameApp.AudioManager:PlayEffect(AUDIO, true, true, nil, nil)
  LuaSocketClient.New("game"):Connect("127.0.0.1", PORT)
  GameApp.CreateTasklet(function()
    Tasklet.WaitFrames(8)
    if MEASURED[starts] then
      collectgarbage()
      print("measure " .. starts)
      while not measured do Tasklet.WaitFrames(1) end
    end
    if starts == LAST then return Quit() end
    GameApp.Reset()
  end)
end
"""


def figures(process, gl_file):
    """What the process holds: resident kB, threads, descriptors and graphics objects."""
    status = pathlib.Path(f"/proc/{process.pid}/status").read_text()
    field = dict(re.findall(r"^(\w+):\s*(\d+)", status, re.M))
    descriptors = len(os.listdir(f"/proc/{process.pid}/fd"))
    return {"rss": int(field["VmRSS"]), "threads": int(field["Threads"]), "descriptors": descriptors,
            "gl objects": int(gl_file.read_text())}


class RestartCycles(ClientTest):
    def setUp(self):
        super().setUp()
        self.listener = self.enterContext(socket.create_server(("127.0.0.1", 0)))
        self.peers = []
        threading.Thread(target=self.accept, daemon=True).start()
        self.game.server.route("/slow", Reply("late", stall=True))
        self.game.resources[f"{fixtures.UI_DIR}bagview.kui"] = fixtures.zip_bytes({"bagview.json": json.dumps(TEMPLATE)})
        self.game.resources[AUDIO] = fixtures.bundle({"theme.wav": fixtures.tone(5)})
        for row, column in itertools.product(range(6), range(8)):
            tile = f"{row}_{column}"
            self.game.resources[f"{MAP}tiles/plain/{tile}.kmap"] = fixtures.bundle({f"{tile}.png": fixtures.png(2, 2)})
        self.game.resources[f"{MAP}thumbnails/plain.kmap"] = fixtures.bundle({"plain.png": fixtures.png(2, 2)})
        self.gl_file = self.game.root / "gl objects"
        self.environment = {"LD_PRELOAD": os.environ["GL_OBJECTS"], "GL_OBJECTS_FILE": str(self.gl_file)}
        sanitizers = os.environ.get("ASAN_OPTIONS", "")
        # The sanitizer's quarantine of freed memory would grow for many restarts, and hide what the client keeps.
        self.environment["ASAN_OPTIONS"] = f"{sanitizers}:verify_asan_link_order=0:quarantine_size_mb=4".lstrip(":")

    def accept(self):
        try:
            while True:
                self.peers.append(self.listener.accept()[0])
        except OSError:
            pass

    def boot(self, script, **sources):
        """With the Lua sources of further globals."""
        globals = {"SERVER": json.dumps(self.game.server.url), "PORT": self.listener.getsockname()[1],
                   "AUDIO": json.dumps(AUDIO), **sources}
        self.game.boot("".join(f"{name} = {value}\n" for name, value in globals.items()) + script)

    def test_a_hundred_restarts_in_mid_flight_leave_nothing_behind(self):
        self.boot(BUSY_START, MEASURED="{[10] = true, [100] = true}", LAST=100)
        client = self.game.start(environment=self.environment)
        seen = {}
        for starts in (10, 100):
            client.wait_for(f"measure {starts}")
            seen[starts] = figures(client.process, self.gl_file)
            client.send("message GameApp OnExternCall go")
        self.game.server.release()
        self.assertClean(client.finish())
        early, late = seen[10], seen[100]
        self.assertLess(late["rss"], early["rss"] + (16 << 10), seen)
        for name in ("threads", "descriptors", "gl objects"):
            self.assertLessEqual(late[name], early[name] + 2, f"{name}: {seen}")
        self.assertEqual(len(self.peers), 100)

    def test_a_quit_at_any_moment_ends_the_client_at_once(self):
        """By the frame at which the quit arrives: in the update, in the first start, in a restart, in later ones."""
        self.boot(BUSY_START, MEASURED="{}", LAST=1000)
        self.game.publish(1)
        pack = self.game.packs()["lua.pk"]
        for frames in (0, 1, 2, 5, 20, 60, 150, 200, 230, 400):
            with self.subTest(frames=frames):
                shutil.rmtree(self.game.data, ignore_errors=True)
                self.game.server.route("/lua.pk.1", Reply(status=503), Reply(pack))
                client = self.game.start(input=[f"wait {frames}", "quit"], environment=self.environment)
                deadline = time.monotonic() + 60
                while client.process.poll() is None:
                    self.assertLess(time.monotonic(), deadline, f"no end after {frames} frames")
                    time.sleep(0.01)
                run = client.finish()
                self.assertEqual(run.code, 0, run.report())
                self.assertEqual(run.uncaught, [])

main()
