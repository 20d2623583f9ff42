"""A loopback HTTP server whose answers a test scripts, including slow and broken ones."""
import dataclasses
import http.server
import socketserver
import sys
import threading

from fixtures import to_bytes


@dataclasses.dataclass
class Request:
    method: str
    path: str  # without the query
    query: str
    headers: dict  # by lower-case name
    body: bytes


@dataclasses.dataclass
class Reply:
    body: object = b""
    status: int = 200
    reason: str = None  # the status line's phrase: None for the standard one, "" for none
    headers: dict = dataclasses.field(default_factory=dict)
    delay: float = 0  # seconds before the answer
    stall: bool = False  # sends nothing (with `cut`, nothing more) until the server's `release`
    cut: int = None  # announces the whole body, sends that many bytes and closes
    corrupt: bool = False  # changes the byte in the middle
    drip: float = 0  # seconds between single bytes of the body
    endless: bool = False  # announces no length and sends the body again and again until the client goes
    padding: bytes = None  # announces no length, sends the body once, then these again and again until the client goes

    def wire_body(self):
        body = bytearray(to_bytes(self.body))
        if self.corrupt:
            body[len(body) // 2] ^= 0xFF
        return bytes(body)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def answer(self):
        path, _, query = self.path.partition("?")
        headers = {name.lower(): value for name, value in self.headers.items()}
        body = self.rfile.read(int(headers.get("content-length", 0)))
        self.send(self.server.reply_to(Request(self.command, path, query, headers, body)))

    do_GET = do_HEAD = do_POST = do_PUT = do_DELETE = answer

    def send(self, reply):
        if reply.stall and reply.cut is None:
            self.server.released.wait()
        self.server.closed.wait(reply.delay)
        body = reply.wire_body()
        self.send_response(reply.status, reply.reason)
        endless = reply.endless or reply.padding is not None
        length = {} if endless else {"Content-Length": len(body)}
        for name, value in {**length, **reply.headers}.items():
            self.send_header(name, value)
        self.end_headers()
        if endless:
            self.close_connection = True
            if reply.padding is not None and self.command != "HEAD":
                self.wfile.write(body)
                body = reply.padding
            while self.command != "HEAD" and not self.server.closed.is_set():
                self.wfile.write(body)
        elif self.command != "HEAD" and reply.drip:
            for byte in body[:reply.cut]:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                self.server.closed.wait(reply.drip)
        elif self.command != "HEAD":
            self.wfile.write(body[:reply.cut])
        if reply.cut is not None:
            self.close_connection = True
            if reply.stall:
                self.server.released.wait()

    def log_message(self, *_):
        pass


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    request_queue_size = 128

    def __init__(self):
        super().__init__(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server_address[1]}/"
        self.requests = []
        self.intercept = lambda request: None  # may answer a request before the routes see it
        self.released, self.closed = threading.Event(), threading.Event()
        self._routes = {}
        threading.Thread(target=self.serve_forever, args=(0.01,), daemon=True).start()

    def route(self, path, *replies):
        """The replies are used in turn, and the last one from then on. A function of the request may stand for one."""
        self._routes[path] = list(replies)

    def requests_to(self, path):
        return [request for request in self.requests if request.path == path]

    def reply_to(self, request):
        if reply := self.intercept(request):
            return reply
        self.requests.append(request)
        replies = self._routes.get(request.path, [Reply(status=404)])
        reply = replies.pop(0) if len(replies) > 1 else replies[0]
        return reply(request) if callable(reply) else reply

    def release(self):
        """Lets every stalled answer go on."""
        self.released.set()

    def close(self):
        self.release()
        self.closed.set()
        self.shutdown()
        self.server_close()

    def handle_error(self, request, client_address):
        # Clients drop requests and get killed, on purpose.
        if not isinstance(sys.exception(), OSError):
            super().handle_error(request, client_address)
