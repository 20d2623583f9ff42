"""The sample's two servers, on loopback ports that the system picks: a static HTTP server for the published
resources, and a small game server that speaks framed, scrambled protocol-buffer messages."""
import functools
import http.server
import math
import random
import socket
import socketserver
import struct
import threading
import time

# The fields of proto/game.proto, by message: name -> (number, type). A type is "int", "text", a message's name, or
# one of those in a list for a repeated field.
SCHEMA = {
    "Unit": {"id": (1, "int"), "name": (2, "text"), "role": (3, "text"), "x": (4, "int"), "y": (5, "int"),
             "hp": (6, "int"), "maxHp": (7, "int")},
    "Login": {"name": (1, "text")},
    "Welcome": {"token": (1, "text"), "hero": (2, "Unit"), "units": (3, ["Unit"]), "greeting": (4, "text")},
    "Move": {"id": (1, "int"), "x": (2, "int"), "y": (3, "int")},
    "Cast": {"skill": (1, "int"), "target": (2, "int")},
    "Hit": {"skill": (1, "int"), "source": (2, "int"), "target": (3, "int"), "damage": (4, "int"), "hp": (5, "int")},
    "Chat": {"from": (1, "text"), "text": (2, "text")},
}
IDS = {"Login": 1, "Welcome": 2, "Move": 3, "Cast": 4, "Hit": 5, "Chat": 6}
NAMES = {number: name for name, number in IDS.items()}
TOKEN = "灯笼sample"
MAP_SIZE = (2048, 2048)
SKILL_DAMAGE = {1: (80, 120)}


def varint(value):
    value &= (1 << 64) - 1
    out = bytearray()
    while True:
        out.append(value & 0x7F | (0x80 if value > 0x7F else 0))
        value >>= 7
        if not value:
            return bytes(out)


def encode(kind, message):
    out = bytearray()
    for name, (number, field_type) in SCHEMA[kind].items():
        values = message.get(name)
        if values is None:
            continue
        for value in values if isinstance(field_type, list) else [values]:
            item_type = field_type[0] if isinstance(field_type, list) else field_type
            if item_type == "int":
                out += varint(number << 3) + varint(value)
            else:
                body = value.encode() if item_type == "text" else encode(item_type, value)
                out += varint(number << 3 | 2) + varint(len(body)) + body
    return bytes(out)


def decode(kind, body):
    fields = {number: (name, field_type) for name, (number, field_type) in SCHEMA[kind].items()}
    message, at = {}, 0

    def read_varint():
        nonlocal at
        value = shift = 0
        while True:
            byte = body[at]
            at += 1
            value |= (byte & 0x7F) << shift
            shift += 7
            if byte < 0x80:
                return value

    while at < len(body):
        key = read_varint()
        number, wire = key >> 3, key & 7
        if wire == 0:
            value = read_varint()
            value = value - (1 << 64) if value >= 1 << 63 else value
        elif wire == 2:
            length = read_varint()
            value, at = body[at:at + length], at + length
        else:
            raise ValueError(f"wire type {wire} in {kind}")
        if number not in fields:
            continue
        name, field_type = fields[number]
        item_type = field_type[0] if isinstance(field_type, list) else field_type
        if item_type == "text":
            value = value.decode()
        elif item_type != "int":
            value = decode(item_type, value)
        if isinstance(field_type, list):
            message.setdefault(name, []).append(value)
        else:
            message[name] = value
    return message


def unscramble(frame_body, token, counter):
    """The client XORs each body byte i (from 0) with the low byte of token[(i + 1) % n] times its message count."""
    units = struct.unpack(f"<{len(token.encode('utf-16-le')) // 2}H", token.encode("utf-16-le"))
    return bytes(byte ^ (units[(i + 1) % len(units)] * counter & 0xFF) for i, byte in enumerate(frame_body))


class Session:
    """One player's connection."""

    def __init__(self, world, connection):
        self.world, self.connection = world, connection
        self.received = 0
        self.scrambled = False
        self.lock = threading.Lock()

    def send(self, kind, message):
        body = struct.pack("<H", IDS[kind]) + encode(kind, message)
        with self.lock:
            self.connection.sendall(struct.pack("<H", len(body)) + body)

    def serve(self):
        pending = b""
        while chunk := self.connection.recv(65536):
            pending += chunk
            while len(pending) >= 2 and len(pending) >= 2 + (length := struct.unpack_from("<H", pending)[0]):
                body, pending = pending[2:2 + length], pending[2 + length:]
                self.received += 1
                if self.scrambled:
                    body = unscramble(body, TOKEN, self.received)
                kind = NAMES.get(struct.unpack_from("<H", body)[0], "unknown")
                message = decode(kind, body[2:]) if kind in SCHEMA else {}
                self.world.record(kind, message)
                getattr(self.world, f"on_{kind.lower()}", lambda *_: None)(self, message)


class World:
    """What the game server knows: the hero, the monsters that it walks about, and what each player sent."""

    def __init__(self):
        self.lock = threading.Lock()
        self.sessions = []
        self.traffic = []  # (message kind, message) as received, for a test to read
        self.hero = {"id": 1, "name": "阿灯", "role": "hero", "x": 1024, "y": 1024, "hp": 500, "maxHp": 500}
        self.units = [
            {"id": 10 + i, "name": f"史莱姆{i + 1}", "role": "slime", "x": 1024 + x, "y": 1024 + y, "hp": 300,
             "maxHp": 300} for i, (x, y) in enumerate([(-260, -120), (240, -160), (-200, 180), (300, 140)])]
        self.units.append({"id": 20, "name": "洞穴魔王", "role": "boss", "x": 1400, "y": 800, "hp": 3000,
                           "maxHp": 3000})
        self.random = random.Random(7)
        self.changed = threading.Condition(self.lock)

    def record(self, kind, message):
        with self.changed:
            self.traffic.append((kind, message))
            self.changed.notify_all()

    def wait_for(self, kind, timeout=60):
        """The first message of that kind, once it has arrived."""
        with self.changed:
            self.changed.wait_for(lambda: any(k == kind for k, _ in self.traffic), timeout)
            return next((m for k, m in self.traffic if k == kind), None)

    def broadcast(self, kind, message):
        for session in list(self.sessions):
            try:
                session.send(kind, message)
            except OSError:
                self.sessions.remove(session)

    def on_login(self, session, message):
        self.hero["name"] = message.get("name") or self.hero["name"]
        session.send("Welcome", {"token": TOKEN, "hero": self.hero, "units": self.units,
                                 "greeting": f"欢迎来到灯笼世界，{self.hero['name']}！"})
        session.scrambled = True
        self.sessions.append(session)
        session.send("Chat", {"from": "系统", "text": "洞穴魔王出现在[-1#东北方F0C060FF][boss]，小心！[#smile]"})

    def on_move(self, session, message):
        self.hero["x"], self.hero["y"] = message.get("x", 0), message.get("y", 0)

    def on_cast(self, session, message):
        target = next((unit for unit in self.units if unit["id"] == message.get("target")), None)
        if not target or target["hp"] <= 0:
            return
        damage = self.random.randint(*SKILL_DAMAGE.get(message.get("skill"), (10, 20)))
        target["hp"] = max(0, target["hp"] - damage)
        self.broadcast("Hit", {"skill": message.get("skill", 0), "source": self.hero["id"], "target": target["id"],
                               "damage": damage, "hp": target["hp"]})
        if target["hp"] == 0:
            target["hp"] = target["maxHp"]  # it comes back at once, so that there is always something to hit

    def on_chat(self, session, message):
        self.broadcast("Chat", {"from": self.hero["name"], "text": message.get("text", "")})

    def wander(self, stop):
        """Each slime walks a small circle round where it started, at 4 steps a second."""
        starts = {unit["id"]: (unit["x"], unit["y"]) for unit in self.units if unit["role"] == "slime"}
        step = 0
        while not stop.wait(0.25):
            step += 1
            for unit in self.units:
                if unit["id"] in starts:
                    x, y = starts[unit["id"]]
                    angle = step * 0.15 + unit["id"]
                    unit["x"], unit["y"] = round(x + 60 * math.cos(angle)), round(y + 40 * math.sin(angle))
                    self.broadcast("Move", {"id": unit["id"], "x": unit["x"], "y": unit["y"]})


class GameServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self):
        self.world = World()

        class Handler(socketserver.BaseRequestHandler):
            def handle(handler):
                handler.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                try:
                    Session(self.world, handler.request).serve()
                except (OSError, ValueError, struct.error) as error:
                    print(f"game server: a connection ended: {error}")

        super().__init__(("127.0.0.1", 0), Handler)
        self.port = self.server_address[1]


class Resources(http.server.SimpleHTTPRequestHandler):
    """Serves the published folder, and notes each path asked for."""

    def log_message(self, *_):
        pass

    def do_GET(self):
        path = self.path.split("?")[0]
        self.server.requests.append(path)
        if path != "/version.txt":
            time.sleep(self.server.delay)
        super().do_GET()


class Servers:
    """Both servers, each on its own thread, until `close`."""

    def __init__(self, folder, delay=0):
        """`delay` holds back each download by that many seconds, so that the progress can be watched."""
        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                    functools.partial(Resources, directory=str(folder)))
        self.http.daemon_threads = True
        self.http.requests = []  # the paths that the client fetched, in order
        self.http.delay = delay
        self.url = f"http://127.0.0.1:{self.http.server_address[1]}/"
        self.game = GameServer()
        self.world = self.game.world
        self._stop = threading.Event()
        for target in self.http.serve_forever, self.game.serve_forever, lambda: self.world.wander(self._stop):
            threading.Thread(target=target, daemon=True).start()

    def close(self):
        self._stop.set()
        for server in self.http, self.game:
            server.shutdown()
            server.server_close()

