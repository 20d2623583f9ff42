"""Web requests against servers that cannot be trusted."""
import ssl
import subprocess

from harness import ClientTest, Reply, main
from server import Server

PRELUDE = """
function Fetch(url)
  return KVantaWebRequestHelper.Get(url, function(request)
    print(request.isNetworkError and request.error or #request.bytes)
    Quit()
  end)
end
"""


class Http(ClientTest):
    def start(self, url, script=""):
        self.game.boot(f"{PRELUDE} function GameAppInit() request = Fetch('{url}') end {script}")
        return self.game.start(size="128x72")

    def test_reports_progress_and_fails_a_short_body(self):
        self.game.server.route("/file", Reply(b"x" * 1000, cut=250, stall=True))
        client = self.start(f"{self.game.server.url}file", """
            function GameAppUpdate()
              if request and request.bytesReceived == 250 then print("progress", request.progress) request = nil end
            end""")
        self.assertEqual(client.wait_for("progress").split(), ["progress", "0.25"])
        self.game.server.release()
        self.assertClean(client.finish(), "Transferred a partial file")

    def test_takes_a_large_reply_whole(self):
        self.game.server.route("/file", Reply(b"x" * 20_000_000))
        client = self.start(f"{self.game.server.url}file").finish()
        self.assertClean(client)
        self.assertEqual(client.lines, ["20000000"])

    def test_quits_without_waiting_for_an_answer(self):
        self.game.server.route("/file", Reply(stall=True))
        self.assertClean(self.start(f"{self.game.server.url}file", "function GameAppUpdate() Quit() end").finish())

    def test_a_request_s_own_headers_stay_with_its_host(self):
        """Redirects within the host keep the headers, those to another host drop them; a body keeps its type."""
        here, elsewhere = self.game.server, Server()
        self.addCleanup(elsewhere.close)
        there = elsewhere.url.replace("127.0.0.1", "localhost")
        for path, status, target in [("/stay", 302, "/landing"), ("/away", 302, f"{there}landing"),
                                     ("/back", 302, f"{there}return"), ("/post", 307, f"{there}landing"),
                                     ("/see", 303, "/landing")]:
            here.route(path, Reply(b"x" * 1000, status=status, headers={"Location": target}, endless=path == "/away"))
        elsewhere.route("/return", Reply(status=303, headers={"Location": f"{here.url}landing"}))
        here.route("/landing", Reply(b"landed"))
        elsewhere.route("/landing", Reply(b"landed"))
        self.game.boot(f'HERE = "{here.url}"' + """
function GameAppInit()
  GameApp.CreateTasklet(function()
    for _, case in ipairs { { "stay" }, { "away" }, { "back" }, { "post", "body" }, { "see", "body" } } do
      local done
      local function finish(request) done = request.status .. " " .. request.text end
      local request = case[2] and KVantaWebRequestHelper.Put(HERE .. case[1], case[2], finish, false)
        or KVantaWebRequestHelper.Get(HERE .. case[1], finish, false)
      request:SetHeader("X-Session", "s1")
      request:SetHeader("Authorization", "Bearer a")
      request:SetHeader("Content-Type", "text/plain")
      request:Send()
      while not done do Tasklet.WaitFrames(1) end
      print(case[1] .. " " .. done)
    end
    Quit()
  end)
end""")
        run = self.game.run(size="128x72")
        self.assertClean(run)
        self.assertEqual(run.lines, [f"{path} 200 landed" for path in ("stay", "away", "back", "post", "see")])
        own = lambda request: {name: request.headers.get(name) for name in ("x-session", "authorization")}
        kept, dropped = {"x-session": "s1", "authorization": "Bearer a"}, {"x-session": None, "authorization": None}
        landed = here.requests_to("/landing")
        self.assertEqual([(own(request), request.method, request.body) for request in landed],
                         [(kept, "GET", b"")] * 3)
        self.assertEqual([(own(request), request.path) for request in elsewhere.requests],
                         [(dropped, "/landing"), (dropped, "/return"), (dropped, "/landing")])
        moved = elsewhere.requests[-1]
        self.assertEqual((moved.method, moved.body, moved.headers.get("content-type")), ("PUT", b"body", "text/plain"))

    def test_refuses_a_certificate_that_nobody_vouches_for(self):
        key, certificate = self.game.root / "key.pem", self.game.root / "certificate.pem"
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=127.0.0.1",
                        "-keyout", key, "-out", certificate], check=True, capture_output=True)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(certificate, key)
        server = Server()
        self.addCleanup(server.close)
        server.get_request = lambda: (context.wrap_socket(server.socket.accept()[0], server_side=True), None)
        self.assertClean(self.start(server.url.replace("http", "https")).finish(), "certificate")
        self.assertEqual(server.requests, [])


main()
