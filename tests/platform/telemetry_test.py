"""The telemetry reports as a server sees them, and the publisher's results across a restart."""
import json

from harness import ClientTest, Reply, main

DEVICE_FIELDS = ("appid platid deviceid channelid package op network os version devicetype device deviceid2 "
                 "memorySize screenwidth screenhight resolution cpuhardware density isjailbreak code idfv "
                 "ryosversion oaid vaid aaid").split()
STEP_FIELDS = DEVICE_FIELDS + "stepnumid user roleid rolelevel serverid cpuusage memoryusage".split()
UNTIL_SENT = """
    function QuitWhenSent()
      GameApp.CreateTasklet(function()
        repeat Tasklet.WaitFrames(1) until KVantaWebRequestHelper.GetRequestCount() == 0
        Quit()
      end)
    end
"""


def fields(request):
    return dict(pair.split("=") for pair in request.body.decode().split("&"))


class Telemetry(ClientTest):
    def run_reports(self, script="", reply=Reply("ok")):
        """Runs until the queue is empty, and returns the run and its posts."""
        server = self.game.server
        server.requests.clear()
        for word in "install", "startup", "converstep":
            server.route(f"/log_{word}", reply)
        self.game.cfg["GameLogURL"] = f"{server.url}log_"
        self.game.boot(f"URL = '{server.url}' {UNTIL_SENT} function GameAppInit() {script} QuitWhenSent() end")
        return self.game.run(), [request for request in server.requests if request.method == "POST"]

    @staticmethod
    def names(posts):
        return [fields(post).get("stepnumid", post.path) for post in posts]

    def test_reports_the_installation_once(self):
        run, posts = self.run_reports()
        self.assertClean(run)
        self.assertEqual(self.names(posts)[:4], ["1002", "/log_install", "/log_startup", "1001"])
        self.assertEqual({post.headers["content-type"] for post in posts}, {"application/json"})
        step, device = fields(posts[0]), fields(posts[1])
        self.assertEqual(list(step), STEP_FIELDS)
        self.assertEqual(list(device), DEVICE_FIELDS)
        expected = {"appid": "unknown", "platid": "", "package": "lantern.test", "op": "unknown", "devicetype": "2",
                    "version": "1.0.29307", "screenwidth": "1280", "screenhight": "720", "density": "96",
                    "resolution": "1280 x 720 @ 60Hz", "code": device["deviceid"], "oaid": "unknown"}
        self.assertEqual({name: device[name] for name in expected}, expected)
        self.assertRegex(step["memoryusage"], r"^[1-9]\d*MB$")

        _, posts = self.run_reports()
        self.assertEqual(self.names(posts)[:3], ["1002", "/log_startup", "1001"])
        self.assertRegex(device["deviceid"], "^[0-9a-f]{32}$")
        self.assertEqual(fields(posts[0])["deviceid"], device["deviceid"])

    def test_a_huge_answer_leaves_a_short_log(self):
        run, posts = self.run_reports(reply=Reply(b"x" * (8 << 20)))
        self.assertClean(run)
        self.assertIn(f"{'x' * 256}... (8388608 bytes)", run.log)
        self.assertLess(sum(path.stat().st_size for path in self.game.data.glob("logs/*/*.log")), 1 << 20)

    def test_gives_a_record_up_after_four_sends(self):
        _, posts = self.run_reports(reply=Reply(status=500))
        names = self.names(posts)
        self.assertEqual(names[::4][:4], ["1002", "/log_install", "/log_startup", "1001"])
        self.assertEqual(names, [name for name in dict.fromkeys(names) for _ in range(4)])

    def test_a_direct_post_leaves_the_queue_alone(self):
        self.game.server.route("/slow", Reply(delay=0.3))
        self.game.server.route("/direct", Reply(), Reply(status=500))
        run, posts = self.run_reports("""
            SDKManager.CheckAndAddLogList("no url", "q=0", 0, false)
            for i = 1, 2 do SDKManager.CheckAndAddLogList(URL .. "slow", "q=" .. i, 0, false) end
            for i = 1, 2 do SDKManager.SendPostRequest(URL .. "direct", "d=1", "text/plain") end
            SDKManager.SendPostRequest(URL .. "direct", "d=1", "bad\\r\\nheader: 1")""")
        self.assertEqual([post.body for post in posts if post.path == "/slow"], [b"q=1", b"q=2"])
        self.assertEqual([post.headers["content-type"] for post in posts if post.path == "/direct"],
                         ["text/plain"] * 2)
        self.assertEqual(self.names(posts).count("1001"), 1)
        self.assertIn("SendPostRequest Exception：", run.log)

    def test_a_value_cannot_add_fields(self):
        _, posts = self.run_reports(r"""SDKManager.ReportGameLog('a&b=c "中\n')""")
        self.assertEqual(self.names(posts)[-1], 'a%26b%3Dc "中%0A')

    def test_posts_json_to_the_api_host(self):
        self.game.cfg |= {"ApiHost": f"{self.game.server.url}api", "StartApp": "go", "AppId": "7"}
        self.game.server.route("/api", Reply("fine"))
        self.game.boot(r"""function GameAppInit() SDKManager.ReportGameLog('a"b\\') end
                           function GameAppLogicUpdate() print("tick") end""")
        client = self.game.start()
        while client.log.count(", result: fine, ok: True") < 7:  # install, start-up and five steps
            client.wait_for("tick")
        self.assertClean(client.quit())
        envelopes = [json.loads(request.body) for request in self.game.server.requests_to("/api")]
        records = {each["data"].get("stepnumid", each["type"]): each["data"] for each in envelopes}
        self.assertEqual(list(records["go"]), DEVICE_FIELDS)
        self.assertEqual(list(records['a"b\\']), STEP_FIELDS)
        self.assertEqual(records["install"]["appid"], "7")


class Publisher(ClientTest):
    def test_results_reach_the_scripts_but_not_the_log(self):
        self.game.boot("""
            SdkControlManager = {}
            function SdkControlManager.OnIAPSucResult(text)
              print(text == '{"order": "se' .. 'cret 金"}' and "paid" or "changed")
              if restarted then Quit() else GameApp.Reset("again") end
            end
            function OnGameAppReset() restarted = true end
            function GameAppInit() Input('message QueltSDK OnIAPResult {"order": "se' .. 'cret 金"}') end""")
        run = self.game.run()
        self.assertClean(run)
        self.assertEqual(run.lines, ["paid", "paid"])
        self.assertIn("Vanta......CallBack......funcName：OnIAPSucResult, param：23", run.log)
        self.assertNotIn("secret", run.log)
        self.assertEqual(run.log.count("destory old sdk object"), 1)

    def test_a_restart_that_does_not_happen_ends_in_a_quit(self):
        self.game.boot("""
            function GameAppInit() asked = Clock.time SDKManager.RestartGame() end
            function OnApplicationQuit() print(math.floor(Clock.time - asked + 0.2)) end""")
        run = self.game.run(size="128x72", step=0.1)
        self.assertClean(run)
        self.assertEqual(run.lines, ["10"])
        self.assertIn("restart game ...\nrestart failed, turn to quit game ...\nwait quit game ...\n", run.log)


main()
