"""The sample game on its own servers, and the real client that plays it, for the tests in this folder."""
import array
import os
import pathlib
import shutil
import sys
import tempfile
import unittest

from client import Client
from picture import Picture

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "sample"))

import content  # noqa: E402
from server import Servers  # noqa: E402

PROGRAM = pathlib.Path(os.environ["LANTERN"])
PACK_TOOL = PROGRAM.with_name("lantern-pack")

# Screen points, from the top left of a 1280 x 720 picture.
HERO_TUNIC = (620, 372, 660, 407)
HERO_HEALTH = (610, 298, 670, 306)  # the bar of the head panel that the hero carries
BOSS_STRIP = (400, 36, 880, 52)
JOYSTICK = (160, 560)
SKILL = (1140, 580)
SKILL_FACE = (1090, 565, 1101, 596)
BAG, CHAT, SETTINGS = (1204, 76), (1204, 162), (1204, 248)
BESIDE_PANEL = (100, 400)
FIRST_SLOT, LAST_SLOT, NEXT_PAGE = (430, 190, 520, 280), (760, 410, 850, 500), (790, 566)
CHAT_LINES, CHAT_ENTRY, CHAT_CLOSE = (415, 165, 865, 240), (580, 586), (865, 113)
CHAT_WARNING, CHAT_LINK = (415, 195, 865, 230), (645, 212)
QUEST, QUEST_PICTURE, QUEST_ACCEPT, NOTICE = (60, 76), (440, 330, 540, 410), (640, 490), (500, 585, 780, 615)
SOUND_TOGGLE, RESTART = (720, 260), (640, 520)

RED, GREEN, PURPLE, HEALTH_RED = (200, 56, 56), (88, 200, 88), (158, 61, 204), (230, 51, 51)
DAMAGE_YELLOW, GOLD, CHECK_GREEN = (255, 230, 76), (240, 192, 96), (96, 224, 96)
BUTTON_FACE, EMOJI_YELLOW, ORB = (60, 56, 77), (255, 208, 64), (255, 138, 32)


def count(picture, color, area=None, tolerance=24):
    """How many pixels within the area are near the colour."""
    left, top, right, bottom = area or (0, 0, picture.width, picture.height)
    return sum(1 for y in range(top, bottom, 2) for x in range(left, right, 2)
               if all(abs(a - b) <= tolerance for a, b in zip(picture.pixel(x, y), color)))


def near(move, x, y):
    """Whether a hero that was sent there stopped there; it stops within a step."""
    return abs(move["x"] - x) <= 12 and abs(move["y"] - y) <= 12


def click(x, y):
    return [f"down {x} {y}", f"up {x} {y}"]


class SampleGame(unittest.TestCase):
    """Publishes the sample as version 1 of a fresh resource server, and packages it for a fresh data directory."""

    maxDiff = None

    def setUp(self):
        keep = os.environ.get("KEEP")
        if keep:
            os.makedirs(keep, exist_ok=True)
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="lantern-sample-", dir=keep))
        if not keep:
            self.addCleanup(shutil.rmtree, self.work, True)
        self.folder = content.stage(self.work)
        self.server_folder = self.work / "server"
        content.publish(PACK_TOOL, self.folder, self.server_folder)
        self.servers = Servers(self.server_folder)
        self.addCleanup(self.servers.close)
        self.world = self.servers.world
        content.package(PACK_TOOL, self.folder, self.work / "package", self.servers.url, self.servers.game.port)
        self.runs = 0
        self.shots = 0

    def start(self, display=None):
        """Headless, unless a display is given."""
        self.runs += 1
        self.input = self.work / f"input{self.runs}"
        self.input.write_text("")
        command = [PROGRAM, "--package", self.work / "package", "--data", self.work / "data", "--input", self.input,
                   "--size", "1280x720", "--fixed-step", repr(1 / 60)]
        command += [] if display else ["--headless"]
        self.sound = self.work / f"sound{self.runs}.raw"
        environment = {"DISPLAY": display} if display else {"LANTERN_SOUND_CAPTURE": str(self.sound)}
        self.client = Client(command, self.work / "data", self.input, self.work / f"stderr{self.runs}", environment)
        self.addCleanup(lambda client=self.client: client.code is None and client.kill())
        return self.client

    def finish(self):
        run = self.client.quit()
        self.assertEqual(run.code, 0, run.report())
        self.assertEqual(run.errors + run.uncaught, [], run.report())
        return run

    def wait_until(self, condition):
        self.client.wait_until(condition)

    def play(self, *lines, frames=10):
        """Plays the lines, then waits the frames and returns what the screen shows."""
        self.shots += 1
        path = self.work / f"shot{self.shots}.png"
        self.client.send(*lines, f"wait {frames}", f"screenshot {path}")
        self.wait_until(lambda: path.exists() and path.read_bytes().endswith(b"IEND\xaeB`\x82"))
        return Picture(path)

    def heard(self):
        """How many bytes of sound a headless client has mixed so far."""
        return self.sound.stat().st_size if self.sound.exists() else 0

    def loudest(self, since):
        """The loudest sample mixed since that many bytes, as the mix's floats run from -1 to 1."""
        with self.sound.open("rb") as file:
            file.seek(since)
            mixed = file.read()
        samples = array.array("f", mixed[:len(mixed) - len(mixed) % 4])
        return max(map(abs, samples), default=0)

    def downloads(self):
        paths = [path for path in self.servers.http.requests if path != "/version.txt"]
        self.servers.http.requests.clear()
        return paths

    def messages(self, kind):
        with self.world.lock:
            return [message for received, message in self.world.traffic if received == kind]

    def wait_for_message(self, kind, condition=lambda message: True):
        self.wait_until(lambda: any(condition(message) for message in self.messages(kind)))
        return next(message for message in reversed(self.messages(kind)) if condition(message))

