"""The in-process restart: what it drops, what it keeps, and that nothing of the old state can do harm."""
from harness import ClientTest, Reply, main


class Restart(ClientTest):
    def test_drops_the_old_state_in_mid_flight_even_when_its_teardown_fails(self):
        game = self.game
        game.server.route("/slow", Reply("late", stall=True))
        game.server.route("/quick", Reply("x"))
        game.boot("""
            local server = GameApp.GetGameConfigValue("Host")
            local fresh = GameApp.HasGameParam("k")
            local function stale() if GameApp.HasGameParam("restarted") then print("stale call") end end

            function GameAppInit()
              print("init", fresh, GameApp.loginHost)
              if fresh then return end
              GameApp.loginHost = "kept"
              GameApp.SetGameParam("k", 7)
              GameApp.SetGameParam("text", ("ab"):rep(2))
              GameApp.SetGameParam("table", {})
              GameApp.SendWWWRequest(server .. "slow", stale)
              TweenUtil.TweenFloat(0, 1, 1000, stale)
              GameApp.TimerManager:RegisterFrameLoop(1, stale)
              GameApp.CreateTasklet(function() while true do stale() Tasklet.WaitFrames(1) end end)
              GameApp.TimerManager:RegisterOnce(0.2, function()
                GameApp.Reset("first")
                GameApp.Reset("again")
                print("flag", GameApp.ResetFlag)
              end)
            end
            function GameAppUnInit()
              if fresh then return end
              GameApp.SetGameParam("restarted", true)
              error("uninit failed")
            end
            function OnGameAppReset(text)
              print("reset", text, GameApp.GetGameParam("k"), GameApp.GetGameParam("text"), GameApp.GetGameParam("table"))
            end
            function OnApplicationExternCall()
              GameApp.SendWWWRequest(server .. "quick", function() GameApp.TimerManager:RegisterOnce(1, Quit) end)
            end""")
        client = game.start()
        client.wait_for("reset")
        game.server.release()
        client.send("message GameApp OnExternCall go")
        client.finish()

        self.assertClean(client, "game app reset: ")
        self.assertEqual(client.lines, ["init\tfalse\t", "flag\ttrue", "init\ttrue\tkept", "reset\tagain\t7\tabab\tnil"])
        self.assertRegex(client.log, r"(?s)call gc, .*full:False\nreset game, reinit \.\.\. \n.*destory old sdk object")

    def test_keeps_vectors_as_values_of_their_own_class(self):
        self.game.boot("""
            local kinds = { "v2", "v3", "colour", "rect", "plain" }
            function GameAppInit()
              if GameApp.HasGameParam("v2") then
                local got = {}
                for i, key in ipairs(kinds) do got[i] = tostring(GameApp.GetGameParam(key)) end
                print(table.concat(got, " "))
                print(GameApp.GetGameParam("v2") * 2, GameApp.GetGameParam("v3") == Vector3.New(1, 2, 3))
                return Quit()
              end
              local v2 = Vector2.New(0.5, -2)
              GameApp.SetGameParam("v2", v2)
              v2.x = 9
              GameApp.SetGameParam("v3", Vector3.New(1, 2, 3))
              GameApp.SetGameParam("colour", Color.New(1, 0.5, 0.25))
              GameApp.SetGameParam("rect", Rect.New(1, 2, 30, 40))
              GameApp.SetGameParam("plain", { x = 1, y = 2 })
              print(GameApp.GetGameParam("v2"), rawequal(GameApp.GetGameParam("plain"), GameApp.GetGameParam("plain")))
              GameApp.TimerManager:RegisterOnce(0, function() GameApp.Reset(nil) end)
            end""")
        run = self.game.run()
        self.assertClean(run)
        self.assertEqual(run.lines, ["(0.5, -2)\ttrue", "(0.5, -2) (1, 2, 3) (1, 0.5, 0.25, 1) (1, 2, 30, 40) nil",
                                     "(1, -4)\ttrue"])

    def test_a_timer_counts_from_its_registration_in_every_start(self):
        self.game.boot("""
            function OnGameAppReset() print("unexpected") end
            function GameAppInit()
              local start = Clock.realTime
              GameApp.TimerManager:RegisterOnce(5, function()
                print(math.floor((Clock.realTime - start) * 2 + 0.5) / 2)
                if GameApp.HasGameParam("second") then return Quit() end
                GameApp.SetGameParam("second", true)
                GameApp.Reset(nil)
              end)
            end""")
        run = self.game.run(step=0.05)
        self.assertClean(run)
        self.assertEqual(run.lines, ["5", "5"])

    def test_survives_scripts_that_start_the_managers_or_use_the_host_at_odd_moments(self):
        self.game.boot("""
            local starts = GameApp.HasGameParam("starts") and GameApp.GetGameParam("starts") + 1 or 1
            GameApp.SetGameParam("starts", starts)
            Keep = newproxy(true)
            getmetatable(Keep).__gc = function()
              pcall(GameApp.CreateTasklet, function() Tasklet.Wait(1) end)
              pcall(GameApp.CallGC)
              pcall(GameApp.SetGameParam, "late", {})
              pcall(GameApp.SendWWWRequest, GameApp.GetGameConfigValue("MainVersionUrl"), print)
            end
            function GameAppUnInit()
              print("uninit", starts, (pcall(GameApp.InitManagers)))
              GameApp.FrameworkUpdate()
              GameApp.FrameworkUpdateLogic()
            end
            function GameAppInit()
              if starts > 1 then return Quit() end
              GameApp.TimerManager:RegisterOnce(0, function()
                print("again", (pcall(GameApp.InitManagers)))
                GameApp.Reset(nil)
              end)
            end""")
        run = self.game.run()
        self.assertClean(run)
        self.assertEqual(run.lines, ["again\tfalse", "uninit\t1\tfalse", "uninit\t2\tfalse"])

    def test_runs_the_update_again_and_keeps_the_settings(self):
        game = self.game
        game.cfg["Old"] = "kept"
        game.boot("""function GameAppInit() print("first") end
                     function OnApplicationExternCall() GameApp.Reset(nil) end""")
        game.publish(1)
        client = game.start()
        client.wait_for("first")

        del game.cfg["Old"]
        (game.data / "cfg.txt").write_text(game.cfg_text())
        game.boot("function GameAppInit() print(GameApp.Version, GameApp.GetGameConfigValue('Old')) Quit() end")
        game.publish(2)
        client.send("message GameApp OnExternCall go")
        self.assertEqual(client.finish().lines, ["first", "v1.0.29307 r2\tkept"])
        self.assertClean(client)


main()
