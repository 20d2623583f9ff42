"""The base of the tests that start the real client more than once, or that misbehave towards it."""
import unittest

import fixtures
from game import Game
from server import Reply

__all__ = ["ClientTest", "Game", "Reply", "fixtures", "main"]


class ClientTest(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.game = Game()
        self.addCleanup(self.game.close)

    def assertClean(self, run, *expected):
        """The client ended well, and logged or left uncaught only errors that hold one of the texts, and each."""
        self.assertEqual(run.code, 0, run.report())
        errors = run.errors + run.uncaught
        self.assertEqual([error for error in errors if not any(part in error for part in expected)], [])
        self.assertEqual([part for part in expected if not any(part in error for error in errors)], [])


def main():
    unittest.main(module="__main__")
