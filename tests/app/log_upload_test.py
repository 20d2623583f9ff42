"""The upload of the day's log files."""
import gzip
import io
import struct

from harness import ClientTest, Reply, main

UPLOAD = """
    function GameAppInit()
      %s
      local start = Clock.time
      GameApp.UploadLogs(GameApp.GetGameConfigValue("Host") .. "logs", %s, function(reply, flag)
        print("answer", reply, flag, Clock.time - start > 300)
        Quit()
      end)
    end"""


def read_entries(body):
    stream, entries = io.BytesIO(body), {}
    while name_length := stream.read(1):
        name = stream.read(name_length[0]).decode()
        entries[name] = gzip.decompress(stream.read(struct.unpack("<i", stream.read(4))[0]))
    return entries


class LogUpload(ClientTest):
    def upload(self, reply, data='"hi"', before="", step=None):
        self.game.server.route("/logs", reply)
        self.game.forget_packs()
        self.game.boot(UPLOAD % (before, data))
        run = self.game.run(step=step)
        self.assertClean(run)
        return run.lines[-1]

    def test_posts_the_header_and_every_line_of_the_day(self):
        self.game.cfg["ApiToken"] = "not for uploads"
        answer = self.upload(Reply("thanks"), before='for i = 1, 1500 do print(("x"):rep(999) .. i) end')
        self.assertEqual(answer, "answer\tthanks\tfalse\tfalse")

        request, = self.game.server.requests_to("/logs")
        self.assertEqual(request.headers["content-type"], "application/octet-stream")
        self.assertEqual(request.body[:3], b"\x02hi")
        entries = read_entries(request.body[3:])
        files = {path.name: path.read_bytes() for path in self.game.data.glob("logs/*/*")}
        self.assertEqual(entries.keys(), files.keys())
        self.assertTrue(all(files[name].startswith(content) for name, content in entries.items()))
        self.assertEqual(b"".join(entries.values()).count(b"x" * 999), 1500)

    def test_a_failure_gives_no_text(self):
        self.assertEqual(self.upload(Reply("no", status=500)), "answer\tnil\tfalse\tfalse")
        self.assertEqual(self.upload(Reply("unasked"), data="nil"), "answer\tnil\tfalse\tfalse")
        self.assertEqual(len(self.game.server.requests_to("/logs")), 1)

    def test_gives_up_after_five_minutes_and_does_not_hold_up_the_exit(self):
        answer = self.upload(Reply(stall=True), before="Clock.scale = 600", step=1 / 60)
        self.assertEqual(answer, "answer\tnil\tfalse\ttrue")


main()
