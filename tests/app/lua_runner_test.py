"""A runner that passed whatever happens would hide every other fault."""
import pathlib
import subprocess
import sys

from harness import ClientTest, main

RUNNER = pathlib.Path(__file__).parent.parent / "support" / "run_lua_test.py"
CASES = {
    "assertion": "t.deep({ 1 }, { 1, 2 })",
    "logged error": "GameApp.TimerManager:RegisterLoop(0, print)",
    "uncaught error": "GameApp.CreateTasklet(function() error('loose') end)",
    "error that never came": "t.expectError('absent')",
    "wrong pixel": "t.screenshot():expect(5, 5, 'FF00FF')",
}


class Runner(ClientTest):
    def run_test(self, cases):
        path = self.game.root / "sample_test.lua"
        path.write_text('local t = require "testing"\n' +
                        "".join(f't.case("{name}", function() {body} end)\n' for name, body in cases.items()))
        return subprocess.run([sys.executable, "-B", RUNNER, self.game.program, path], capture_output=True, text=True)

    def test_fails_each_faulty_case_and_goes_on(self):
        result = self.run_test({**CASES, "sound": ""})
        self.assertEqual(result.returncode, 1)
        for name in CASES:
            self.assertIn(f"FAILED  {name}\n", result.stdout)
        self.assertIn("ok      sound\n", result.stdout)

    def test_fails_when_the_client_ends_early(self):
        self.assertEqual(self.run_test({"quits": "Quit() t.frames(5)"}).returncode, 1)


main()
