"""The hot update: whatever the network or a kill does, the player ends up with a whole, current game."""
import gzip
import time
import zlib

import loading_view
from harness import ClientTest, Reply, main
from picture import Picture

TABLE = "android/versions.txt"


class UpdateTest(ClientTest):
    def setUp(self):
        super().setUp()
        self.server = self.game.server
        self.script("packaged")
        self.game.packaged |= self.game.packs() | self.game.resources

    def script(self, word):
        self.game.boot(f'function GameAppInit() print("{word} " .. GameApp.Version) Quit() end')
        return self.game.packs()["lua.pk"]

    def publish(self, version, files, crc=zlib.crc32):
        """Returns the table."""
        files = {"android/files.txt": "".join(f"{path}\r\n" for path in ["# comment", *files]).encode(), **files}
        rows = [f"{path}\t{version}\t{len(body)}\t{crc(body)}\n" for path, body in files.items()]
        table = gzip.compress("".join(["header\n", *rows]).encode())
        for path, body in {TABLE: table, **files}.items():
            self.server.route(f"/{path}.{version}", Reply(body))
        self.server.route("/version", Reply(f" {version}\n"))
        return table

    def downloads(self):
        paths = [request.path for request in self.server.requests if request.path != "/version"]
        self.server.requests.clear()
        return paths

    def wait_until(self, condition):
        deadline = time.monotonic() + 120
        while not (result := condition()):
            self.assertLess(time.monotonic(), deadline, "waited in vain")
            time.sleep(0.01)
        return result

    def screen_shows(self, client, point, color):
        """The picture, when a new screenshot has that colour there."""
        path = self.game.root / f"shot{time.monotonic_ns()}.png"
        client.send(f"screenshot {path}")
        self.wait_until(lambda: path.exists() and path.read_bytes().endswith(b"IEND\xaeB`\x82"))
        picture = Picture(path)
        return picture if picture.pixel(*point) == color else None

    def test_fresh_install_then_nothing_to_do(self):
        self.publish(7, {"lua.pk": self.script("new")})
        run = self.game.run()
        self.assertClean(run)
        self.assertEqual(run.lines, ["new v1.0.29307 r7"])
        self.assertRegex(self.server.requests[0].query, r"^pack=lantern.test&&dev=2&&deviceid=.+&&t=\d{14}$")
        self.assertEqual(self.downloads(), [f"/{TABLE}.7", "/android/files.txt.7", "/lua.pk.7"])

        run = self.game.run()
        self.assertEqual(run.lines, ["new v1.0.29307 r7"])
        self.assertIn("Exit update with same main version", run.log)
        self.assertEqual(self.downloads(), [])

    def test_a_killed_update_is_finished_by_the_next_start(self):
        pack = self.script("new")
        self.publish(7, {"lua.pk": pack}, crc=lambda body: 0)
        self.server.route("/lua.pk.7", Reply(pack, cut=len(pack) // 2, stall=True), Reply(pack))
        client = self.game.start(step=None)
        self.wait_until(lambda: self.server.requests_to("/lua.pk.7"))
        client.kill()
        self.assertEqual(list(self.game.data.glob("lua.pk*")), [])
        self.assertEqual((self.game.data / f"{TABLE}.ver").read_text(), "7")
        self.assertEqual(self.game.run().lines, ["new v1.0.29307 r7"])

    def test_a_failed_file_keeps_the_old_game_until_the_next_start(self):
        pack = self.script("new")
        self.publish(7, {"lua.pk": pack}, crc=lambda body: 0)
        self.server.route("/lua.pk.7", Reply(status=404), Reply(pack))
        self.assertEqual(self.game.run().lines, ["packaged v1.0.29307 r7"])
        self.assertEqual(self.game.run().lines, ["new v1.0.29307 r7"])

    def test_damaged_downloads_never_reach_the_disk(self):
        pack = self.script("new")
        table = self.publish(7, {"lua.pk": pack})
        self.server.route(f"/{TABLE}.7", Reply(table[:-12] + table[-4:]), Reply("<html>oops</html>"), Reply(table))
        on_disk = []

        def noting(reply):
            return lambda request: on_disk.append((self.game.data / "lua.pk").exists()) or reply

        self.server.route("/lua.pk.7", *map(noting, [Reply(pack, cut=20), Reply(pack, corrupt=True), Reply(pack)]))
        run = self.game.run(step=0.1)
        self.assertClean(run, "the versions file is damaged", "the versions file claims a length")
        self.assertEqual(run.lines, ["new v1.0.29307 r7"])
        self.assertEqual(len(self.server.requests_to(f"/{TABLE}.7")), 3)
        self.assertEqual(on_disk, [False] * 3)

    def test_paths_from_the_server_stay_inside_the_data_directory(self):
        self.publish(7, {"../escape.txt": b"x", "a\\..\\..\\escape.txt": b"x", "lua.pk": self.script("new")})
        run = self.game.run()
        self.assertClean(run)
        self.assertEqual(run.lines, ["new v1.0.29307 r7"])
        self.assertEqual([path for path in self.downloads() if "escape" in path], [])
        self.assertEqual(list(self.game.root.rglob("*escape*")), [])

    def test_a_pack_named_by_the_server_stays_inside_the_data_directory(self):
        victim = self.game.root / "victim.txt"
        victim.write_text("mine")
        cfg = self.game.cfg_text() + "ExtractFiles=lua.pk;settings.pk;../victim.txt;/etc/hostname\n"
        self.publish(7, {"cfg.txt": cfg.encode(), "../victim.txt": b"theirs", "lua.pk": self.script("new")})
        for _ in range(2):
            run = self.game.run()
            self.assertEqual(run.lines, ["new v1.0.29307 r7"])
        self.assertNotIn("retry update", run.errors)
        self.assertIn("skip a pack outside the data directory: ../victim.txt", run.log)
        self.assertEqual(victim.read_text(), "mine")

    def test_a_pack_that_went_bad_or_missing_is_fetched_again(self):
        cases = {"bad": (zlib.crc32, lambda path: path.write_bytes(b"junk")),
                 "missing": (lambda body: 0, lambda path: path.unlink())}
        self.game.packaged["lua.pk"] = None
        for version, (name, (crc, spoil)) in enumerate(cases.items(), 1):
            with self.subTest(name):
                self.publish(version, {"lua.pk": self.script(name)}, crc)
                self.game.run()
                spoil(self.game.data / "lua.pk")
                run = self.game.run()
                self.assertClean(run, "file lua.pk check crc failed!", "retry update")
                self.assertEqual(run.lines, [f"{name} v1.0.29307 r{version}"])

    def test_the_retry_goes_on_without_a_dialog(self):
        pack = self.script("new")
        self.publish(7, {"lua.pk": pack})
        self.server.route("/lua.pk.7", *[Reply(status=404)] * 4, Reply(pack))
        self.server.route("/version", *[Reply(status=500)] * 9, Reply("7"))
        run = self.game.run(step=0.1)
        self.assertEqual(run.lines, ["new v1.0.29307 r7"])
        self.assertEqual(run.errors.count("retry update"), 4)

    def test_forms_of_the_reply(self):
        self.publish(7, {"lua.pk": self.script("new")})
        self.game.cfg["Host"] = "http://127.0.0.1:1/"
        record = {"code": 0, "pcp": self.server.url, "pcv": "7", "ptv": "skip"}
        cases = [("0", "packaged v1.0.29307 r0", []),
                 ({**record, "code": 3}, "packaged v1.0.29307 r0", []),
                 ("<html>", "packaged v1.0.29307 r0", ["Main version parse failed:"]),
                 (record, "new v1.0.29307 r7", ['Main version parse failed:"kf"']),
                 ({**record, "kf": "1"}, "new v1.0.29307 r7", [])]
        for reply, line, errors in cases:
            with self.subTest(reply):
                self.server.route("/version", Reply(reply))
                run = self.game.run()
                self.assertClean(run, *errors)
                self.assertEqual(run.lines, [line])

    def test_a_silent_api_host_counts_as_a_failure(self):
        self.publish(7, {"lua.pk": self.script("new")})
        self.game.cfg |= {"ApiHost": f"{self.server.url}api", "ApiLogHost": f"{self.server.url}log", "ApiConfig": "cfg"}
        self.server.route("/api", Reply("1", stall=True), Reply("7"))
        self.server.route("/log", Reply())
        self.assertEqual(self.game.run(step=None).lines, ["new v1.0.29307 r7"])
        self.assertRegex(self.server.requests_to("/api")[0].body, rb'^{"type": "cfg", "data":{"pack": "lantern.test", "dev":"2"')

    def test_the_dialog_and_the_progress_bar(self):
        self.game.packaged["android/loadingui.ab"] = loading_view.bundle()
        (self.game.data / "android").mkdir(parents=True)
        (self.game.data / "android/loadingui.ab").write_bytes(b"broken")
        big = bytes(2_000_000)
        self.publish(7, {"big.bytes": big})
        self.server.route("/big.bytes.7", Reply(big, cut=len(big) // 2, stall=True), Reply(big))
        self.server.route("/version", *[Reply(status=500)] * 8, Reply("7"))
        client = self.game.start(step=0.05)

        self.wait_until(lambda: self.screen_shows(client, loading_view.BUTTON, loading_view.RED))
        self.assertEqual(len(self.server.requests_to("/version")), 8)
        client.send(*(f"{action} {loading_view.BUTTON[0]} {loading_view.BUTTON[1]}" for action in ("down", "up")))

        middle = loading_view.BAR_LEFT + loading_view.BAR_WIDTH // 2
        self.wait_until(lambda: self.server.requests_to("/big.bytes.7"))
        self.wait_until(lambda: (picture := self.screen_shows(client, (middle - 3, loading_view.BAR_Y), loading_view.GREEN))
                        and picture.pixel(middle + 3, loading_view.BAR_Y) != loading_view.GREEN)
        self.server.release()
        self.assertEqual(client.finish().lines, ["packaged v1.0.29307 r7"])
        self.assertIn("Load loading ui asset bundle failed, remove it!", client.log)

    def test_a_hidden_view_still_shows_its_dialog(self):
        self.game.packaged["android/loadingui.ab"] = loading_view.bundle()
        self.game.boot("""
            function GameAppInit()
              GameApp.CloseUpdaterView()
              if GameApp.HasGameParam("again") then return Quit() end
              GameApp.SetGameParam("again", "1")
              GameApp.ShowLoadUI(false)
              GameApp.Reset()
            end""")
        self.game.packaged |= self.game.packs()
        self.server.route("/version", Reply("0"), *[Reply(status=500)] * 8, Reply("0"))
        client = self.game.start(step=0.1)
        self.wait_until(lambda: self.screen_shows(client, loading_view.BUTTON, loading_view.RED))
        client.send("down 640 360", "up 640 360")
        self.assertClean(client.finish())


main()
