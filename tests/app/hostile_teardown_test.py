"""Music whose callback raises, still playing when the client restarts and when it quits."""
from harness import ClientTest, fixtures, main

MUSIC = "res/android/assets/audio/theme.ab"


class HostileTeardown(ClientTest):
    def test_a_raising_music_callback_neither_ends_a_restart_nor_the_quit(self):
        self.game.resources[MUSIC] = fixtures.bundle({"theme.wav": fixtures.tone(5)})
        self.game.boot(f"""
            function GameAppInit()
              local restarted = GameApp.HasGameParam("restarted")
              local audio = GameApp.AudioManager
              audio:PlayMusic("{MUSIC}", true, function() error("music callback raised") end)
              audio:PlayEffect("{MUSIC}", true, false, nil, function() print("effect ended") end)
              GameApp.TimerManager:RegisterOnce(0.5, function()
                if restarted then return Quit() end
                GameApp.SetGameParam("restarted", true)
                GameApp.Reset("again")
              end)
              print("start", restarted)
            end""")
        client = self.game.run()
        self.assertClean(client, "music callback raised")
        self.assertEqual(client.lines, ["start\tfalse", "effect ended", "start\ttrue", "effect ended"])
        self.assertEqual(client.log.count("music callback raised"), 2, client.log)


if __name__ == "__main__":
    main()
