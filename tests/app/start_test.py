"""Start-up: the order of the calls, the resolution, cfg.txt, and scripts that fail."""
import signal
import subprocess
import time

from game import BOOT_PRELUDE
from harness import ClientTest, main


class Start(ClientTest):
    def test_calls_the_scripts_in_order_and_at_their_rates(self):
        self.game.boot("""
            print("boot", GameApp.TimerManager)
            local frames, steps, start = 0, 0
            function LoadScriptFileList() print("list") end
            function GameAppInit(...) print("init", GameApp.TimerManager:GetName(), ...) start = Clock.frame end
            function GameAppLogicUpdate() steps = steps + 1 end
            function GameAppUpdate(time, realTime, frame)
              assert(time == Clock.time and realTime == Clock.realTime and frame == Clock.frame)
              frames = frames + 1
              if frame == start + 300 then print(frames, math.abs(steps - 100) <= 1) Quit() end
            end
            function OnApplicationQuit() print("quit") end
            function GameAppUnInit() print("uninit") end""")
        run = self.game.run(size="2340x1080", step=1 / 30)
        self.assertClean(run)
        self.assertEqual(run.lines,
                         ["boot\tnil", "list", "init\tTimerManager\t1560\t720\t11", "300\ttrue", "quit", "uninit"])
        self.assertIn(("Warning", "Code Version:1.0.29307"), run.entries)
        # A game without a loading view is told what is missing, and that it starts all the same.
        self.assertIn(("Error", "load loading resource failed:android/loadingui.ab is in neither the data directory "
                                "nor the package; the game starts without a loading view"), run.entries)
        self.assertRegex(next((self.game.data / "logs").iterdir()).name, r"^\d{4}_\d\d_\d\d$")

    def test_adapts_the_resolution(self):
        self.game.boot("function GameAppInit(width, height) print(width .. 'x' .. height) Quit() end")
        for screen, drawn in {"1334x750": "1334x750", "2560x1440": "1280x720", "3840x2160": "1280x720",
                              "2880x1402": "1440x702", "1024x768": "1280x960", "800x480": "1280x768"}.items():
            with self.subTest(screen):
                self.assertEqual(self.game.run(size=screen).lines, [drawn])

    def test_reads_the_settings_and_skips_bad_lines(self):
        game = self.game
        # With the byte-order mark that some editors write, which is no part of the first key.
        game.packaged["cfg.txt"] = ("\ufeff" + game.cfg_text() +
                                    "\r\nServerPort=abc\r\nX=a=b\rServerIP =1\nApiToken=s3cret==\nY=\n")
        game.boot("""
            function GameAppInit()
              local value = GameApp.GetGameConfigValue
              print(GameApp.defaultServerPort, value("ServerPort"), GameApp.defaultServerIP, value("ServerIP "), value("X"))
              local errors = GameApp.LastErrors
              print(errors:find("^game app load settings: ") ~= nil, errors:find("Error config line: X=a=b") ~= nil,
                    value("Host") ~= "")
              print(GameApp.LastErrors)
              Quit()
            end""")
        run = game.run()
        self.assertEqual(run.lines, ["16001\tabc\t\t1\t", "true\ttrue\ttrue", "nil"])
        self.assertEqual(run.errors[1:], ["Error config line: X=a=b", "Error config line: ApiToken"])
        self.assertNotIn("s3cret", run.log)

    def test_the_writable_settings_win_and_set_the_log_level(self):
        game = self.game
        game.cfg["ServerPort"] = 1
        game.boot("function GameAppInit() print(GameApp.defaultServerPort, GameApp.LastErrors ~= nil) Quit() end")
        game.data.mkdir()
        for level, written in {0: set(), 2: {"Error", "Warning"}, 9: {"Error", "Warning", "Info"}}.items():
            with self.subTest(level):
                (game.data / "cfg.txt").write_text(f"\ufeffLogLevel={level}\n{game.cfg_text()}ServerPort= +2 \nbad\n")
                run = game.run()
                self.assertEqual(run.lines, [f"2\t{str(level > 0).lower()}"])
                last_unfiltered = [text for _, text in run.entries].index("try load config from persistentDataPath")
                self.assertEqual({entry.level for entry in run.entries[last_unfiltered + 1:]} - {"Debug"}, written)

    def test_scripts_that_fail_stop_the_start_up_and_say_why(self):
        for source, message in {None: "cannot open lua/GameApp.lua: No such file or directory\n\tno file '",
                                "x = = 1": "lua/GameApp.lua",
                                "function GameAppInit() print('reached') end": "GameLuaInterface",
                                "GameLuaInterface = {} GameApp.InitManagers()": "started or stopped already"}.items():
            with self.subTest(source):
                self.game.scripts = {"GameApp.lua": source} if source else {}
                self.game.forget_packs()
                client = self.game.start()
                client.wait_until(lambda: client.uncaught)
                client.quit()
                self.assertIn(message, client.stderr)
                self.assertEqual((client.code, client.lines), (0, []))

    def test_starts_and_plays_from_a_pack_of_compiled_scripts(self):
        sources = {
            "GameApp.lua": BOOT_PRELUDE + """
                local counter = require "util.counter"
                function GameAppInit() print("init", counter.name, GameApp.TimerManager:GetName()) end
                function GameAppUpdate()
                  if counter.Step() == 30 then print("played", counter.count) Quit() end
                end""",
            "util/counter.lua": """
                local counter = { name = "counter", count = 0 }
                function counter.Step() counter.count = counter.count + 1 return counter.count end
                return counter"""}
        # Compiled by the client's own LuaJIT, as a studio's build would compile them.
        listed = "".join(f"[{name!r}] = [==[{source}]==], " for name, source in sources.items())
        self.game.boot(f"""
            for name, source in pairs {{ {listed} }} do
              local compiled = string.dump(assert(loadstring(source, "@" .. name)))
              print(name, (compiled:gsub(".", function(c) return string.format("%02x", c:byte()) end)))
            end
            Quit()""")
        compiled = dict(line.split("\t") for line in self.game.run().lines)
        self.assertEqual(compiled.keys(), sources.keys())
        self.game.scripts = {name: bytes.fromhex(hexed) for name, hexed in compiled.items()}
        self.assertTrue(all(script.startswith(b"\x1bLJ") for script in self.game.scripts.values()))
        self.game.forget_packs()
        run = self.game.run()
        self.assertClean(run)
        self.assertEqual(run.lines, ["init\tcounter\tTimerManager", "played\t30"])

    def test_goes_on_without_a_manifest_and_deletes_loose_scripts(self):
        self.game.resources.clear()
        loose = self.game.data / "lua" / "mobdebug" / "lua" / "GameApp.lua"
        loose.parent.mkdir(parents=True)
        loose.write_text("print('loose')")
        self.game.boot("function GameAppInit() print('packed') Quit() end")
        run = self.game.run()
        self.assertEqual(run.lines, ["packed"])
        self.assertIn("asset bundle init failed!", run.errors)

    def test_a_signal_ends_the_client_even_while_a_script_loops(self):
        """A signal ends the client after its frame; a script that never returns holds that frame, so then the
        client is ended a few seconds later, with a line that says why."""
        self.game.boot("""
            function GameAppUpdate()
              print("running")
              if Clock.frame > 3 and os.getenv("LOOP") then print("looping") while true do end end
            end
            function GameAppUnInit() print("uninit") end""")
        stuck = "a script has kept the client from ending"
        for loop, number, code in (False, signal.SIGTERM, 0), (True, signal.SIGINT, 130), (True, signal.SIGTERM, 143):
            with self.subTest(loop=loop, signal=number):
                client = self.game.start(step=None, environment={"LOOP": "1"} if loop else {})
                client.wait_for("looping" if loop else "running")
                client.process.send_signal(number)
                started = time.monotonic()
                client.finish()
                self.assertEqual(client.code, code, client.stderr)
                self.assertEqual(stuck in client.stderr, loop)
                self.assertEqual("uninit" in client.lines, not loop)
                self.assertLess(time.monotonic() - started, 30)

    def test_bad_options_give_one_line_and_exit_code_2(self):
        for options in (["--size", "wide"], ["--package", self.game.root / "absent", "--data", self.game.data]):
            result = subprocess.run([self.game.program, "--headless", *options], capture_output=True, text=True)
            self.assertEqual((result.returncode, result.stderr.count("\n")), (2, 1), result.stderr)


main()
