"""The sample game in a real window on a virtual X display: a real pointer, real keys and a resize."""
import os
import subprocess
import unittest

from sample_game import BAG, CHAT, CHAT_CLOSE, CHAT_ENTRY, FIRST_SLOT, SampleGame, count


class VirtualDisplay:
    """An X server of its own, on a display number that it picks."""

    def __init__(self):
        reader, writer = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "1600x900x24",
                                         "-nolisten", "tcp"], pass_fds=[writer], stderr=subprocess.DEVNULL)
        os.close(writer)
        with os.fdopen(reader) as numbers:
            self.name = ":" + numbers.readline().strip()

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *map(str, arguments)], check=True, capture_output=True, text=True,
                              env={**os.environ, "DISPLAY": self.name}, timeout=60).stdout

    def close(self):
        self.process.terminate()
        self.process.wait()


class WindowTest(SampleGame):
    def setUp(self):
        super().setUp()
        self.display = VirtualDisplay()
        self.addCleanup(self.display.close)

    def click(self, window, x, y):
        self.display.xdotool("mousemove", "--window", window, x, y, "click", 1)

    def test_a_pointer_keys_and_a_resize_reach_the_game(self):
        self.start(self.display.name)
        self.client.wait_for("entered the world")
        window = self.display.xdotool("search", "--sync", "--name", "^Lantern$").split()[0]

        self.click(window, *CHAT)
        self.play(frames=20)
        self.click(window, *CHAT_ENTRY)
        self.play(frames=2)
        self.display.xdotool("type", "--window", window, "hello")
        self.display.xdotool("key", "--window", window, "Return")
        self.wait_for_message("Chat", lambda message: message["text"] == "hello")

        # The picture keeps its size and is fitted into the window; the pointer is mapped into it.
        self.display.xdotool("windowsize", "--sync", window, 1000, 600)
        scale, top = 1000 / 1280, (600 - 720 * 1000 / 1280) / 2
        self.click(window, round(CHAT_CLOSE[0] * scale), round(top + CHAT_CLOSE[1] * scale))
        self.play(frames=10)
        self.click(window, round(BAG[0] * scale), round(top + BAG[1] * scale))
        bag = self.play(frames=20)
        self.assertGreater(count(bag, (224, 48, 80), FIRST_SLOT), 30, "the bag, opened by a click in the smaller window")
        self.finish()


if __name__ == "__main__":
    unittest.main()
