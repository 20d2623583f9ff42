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
