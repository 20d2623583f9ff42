"""What the views of one run leave behind must not touch the scripts of the next."""
import json

from harness import ClientTest, fixtures, main

TEMPLATE = {"kind": "Holon", "name": "BagView",
            "components": [{"kind": "RectTransform"}, {"kind": "Image"}, {"kind": "Button"}]}

SCRIPT = """
local manager = {}
ViewManager, BagView = manager, {}
local restarted = GameApp.HasGameParam("restarted")

function manager.OnViewShow(view) print("shown " .. view.ViewName) end
function BagView.OnTweenComplete() print("tween complete") end

function BagView.Init(view)
  view:AddButtonOnClickByPath("", function() print(restarted and "new click" or "old click") end)
  EventTriggerListener.Get(view.ViewGoRoot).onLoosen = function() end
  GameApp.CreateTasklet(function()
    Tasklet.WaitFrames(2)
    if restarted then
      Tasklet.Wait(1)
      view:ExecuteDefaultClickByGoName("")
      return Quit()
    end
    view:Show(0.25, 0, 0, 1, false)
    view:TweenMoveYoyo("", 10, 1, 1)
    view:ShowUIDeco("", "bagview.kui", "Fx", true, function() print("late decoration") end)
    GameApp.ViewManager:SetSpriteByAtlasName("bagview.kui", function() print("late sprites") end)
    GameApp.ViewManager:AddReservedView(view)
    ViewScript.New("BagView", 4)
    GameApp.SetGameParam("restarted", "yes")
    GameApp.Reset()
  end)
end

function GameAppInit() GameApp.ViewManager:CreateView("BagView", 4) end
"""


class Restart(ClientTest):
    def test_views_start_afresh(self):
        bundle = fixtures.zip_bytes({"bagview.json": json.dumps(TEMPLATE)})
        self.game.resources[f"{fixtures.UI_DIR}bagview.kui"] = bundle
        self.game.boot(SCRIPT)
        run = self.game.run()
        self.assertClean(run)
        self.assertEqual(run.lines, ["shown BagView"] * 3 + ["new click"])


main()
