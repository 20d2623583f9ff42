"""The sample game, played from a fresh data directory through the update into the world, as a player would."""
import os
import pathlib
import shutil
import sys
import tempfile
import time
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
HERO_TUNIC = (620, 300, 660, 335)
BOSS_STRIP = (400, 36, 880, 52)
JOYSTICK = (160, 560)
SKILL = (1140, 580)
SKILL_FACE = (1090, 565, 1101, 596)
BAG, CHAT, SETTINGS = (1024, 76), (1110, 76), (1196, 76)
BESIDE_PANEL = (100, 400)
FIRST_SLOT, LAST_SLOT, NEXT_PAGE = (430, 190, 520, 280), (760, 410, 850, 500), (790, 566)
CHAT_LINES, CHAT_ENTRY, CHAT_CLOSE = (415, 165, 865, 240), (580, 586), (865, 113)
SOUND_TOGGLE, RESTART = (720, 260), (640, 520)

RED, GREEN, PURPLE = (200, 56, 56), (88, 200, 88), (158, 61, 204)
DAMAGE_YELLOW, GOLD, CHECK_GREEN = (255, 230, 76), (240, 192, 96), (96, 224, 96)
BUTTON_FACE = (60, 56, 77)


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


class SampleTest(unittest.TestCase):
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

    def start(self):
        self.runs += 1
        self.input = self.work / f"input{self.runs}"
        self.input.write_text("")
        command = [PROGRAM, "--package", self.work / "package", "--data", self.work / "data", "--input", self.input,
                   "--headless", "--size", "1280x720", "--fixed-step", repr(1 / 60)]
        self.client = Client(command, self.work / "data", self.input, self.work / f"stderr{self.runs}", {})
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

    def test_from_the_update_to_each_part_of_the_world(self):
        # The loading view shows the download's progress and the version being fetched.
        self.servers.http.delay = 0.3
        self.start()
        self.wait_until(lambda: len(self.servers.http.requests) >= 3)
        loading = self.play(frames=1)
        self.assertGreater(count(loading, (255, 224, 138), (470, 190, 810, 280)), 200, "the title")
        self.assertGreater(count(loading, (200, 160, 80), (330, 540, 950, 580), 40), 100, "the bar's frame")
        self.servers.http.delay = 0
        self.client.wait_for("entered the world as 阿灯 with 5 others")
        self.assertIn("/lua.pk.1", self.downloads())
        login = self.messages("Login")
        self.assertEqual(login, [{"name": "阿灯"}])

        # The hero stands in the middle of the map, among the slimes, under the boss's strip.
        world = self.play(frames=20)
        self.assertGreater(count(world, RED, HERO_TUNIC), 50, "the hero")
        self.assertGreater(count(world, GREEN), 200, "the slimes")
        self.assertGreater(count(world, PURPLE, BOSS_STRIP), 300, "the boss's strip")

        # Taps walk the hero behind the boss, who hides it, and then in front. A tap is as far from the middle of
        # the screen as the spot is from the hero.
        self.play(*click(816, 236), frames=80)
        behind = self.play(*click(840, 230), frames=80)
        self.wait_for_message("Move", lambda message: near(message, 1400, 770))
        self.assertLess(count(behind, RED, HERO_TUNIC), 10, "the hero, behind the boss")
        in_front = self.play(*click(640, 430), frames=30)
        self.wait_for_message("Move", lambda message: near(message, 1400, 840))
        self.assertGreater(count(in_front, RED, HERO_TUNIC), 50, "the hero, in front of the boss")

        # A tap walks the hero there, the stick walks it back; the camera keeps it in the middle.
        self.play(*click(400, 600), frames=80)
        right = self.wait_for_message("Move", lambda message: message["x"] < 1200 and message["y"] > 1050)
        walked = self.play("down %d %d" % JOYSTICK, "move 100 560", "move 60 560", frames=40)
        self.client.send("up 60 560")
        self.wait_for_message("Move", lambda message: message["x"] < right["x"] - 40)
        self.assertGreater(count(walked, RED, HERO_TUNIC), 50, "the hero, still in the middle")

        # The skill: a cool-down over its button, an orb, and the server's hit shown as a floating number.
        face_before = count(walked, BUTTON_FACE, SKILL_FACE, 12)
        casting = self.play(*click(*SKILL), frames=3)
        cast = self.wait_for_message("Cast")
        self.assertEqual(cast["skill"], 1)
        self.assertGreater(face_before, 20)
        self.assertLess(count(casting, BUTTON_FACE, SKILL_FACE, 12), face_before / 4, "the cool-down")
        hit = self.play(frames=25)
        self.assertGreater(count(hit, DAMAGE_YELLOW, tolerance=30), 20, "the damage")

        # The bag pages through its items.
        bag = self.play(*click(*BAG), frames=20)
        self.assertGreater(count(bag, (224, 48, 80), FIRST_SLOT), 30, "a potion in the first slot")
        self.assertGreater(count(bag, (240, 192, 64), LAST_SLOT), 30, "a ring in the last slot")
        last_page = self.play(*click(*NEXT_PAGE), *click(*NEXT_PAGE), frames=5)
        self.assertEqual(count(last_page, (240, 192, 64), LAST_SLOT), 0, "the last page is not full")

        # The chat sends what is typed, and shows it when the server passes it on.
        self.play(*click(*BESIDE_PANEL), *click(*CHAT), frames=20)
        gold_before = count(self.play(frames=1), GOLD, CHAT_LINES, 30)
        chat = self.play(*click(*CHAT_ENTRY), "text 你好，世界", "key Return", frames=20)
        self.wait_for_message("Chat", lambda message: message["text"] == "你好，世界")
        self.assertGreater(count(chat, GOLD, CHAT_LINES, 30), gold_before, "the new line")

        # Settings outlive the restart that they offer.
        settings = self.play(*click(*CHAT_CLOSE), *click(*SETTINGS), frames=20)
        self.assertGreater(count(settings, CHECK_GREEN, (700, 240, 740, 280)), 20, "sound is on")
        self.play(*click(*SOUND_TOGGLE), frames=5)
        self.client.send(*click(*RESTART))
        self.client.wait_for("entered the world as 阿灯 with 5 others")
        self.assertEqual(len(self.messages("Login")), 2)
        settings = self.play(*click(*SETTINGS), frames=20)
        self.assertEqual(count(settings, CHECK_GREEN, (700, 240, 740, 280)), 0, "sound is still off")
        self.finish()

        # The next start downloads nothing.
        self.start()
        self.client.wait_for("entered the world")
        self.finish()
        self.assertEqual(self.downloads(), [])

    def test_a_changed_script_is_all_that_the_next_update_fetches(self):
        self.start()
        self.client.wait_for("entered the world")
        self.finish()
        self.downloads()

        script = self.folder / "lua/game.lua"
        script.write_text(script.read_text().replace('"entered the world as "', '"came back as "'))
        content.publish(PACK_TOOL, self.folder, self.server_folder)
        self.start()
        self.client.wait_for("came back as 阿灯")
        self.finish()
        self.assertEqual(sorted(self.downloads()), ["/android/versions.txt.2", "/lua.pk.2"])


if __name__ == "__main__":
    unittest.main()
