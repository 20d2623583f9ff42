local t = require "testing"
local views = require "ui.views"
local box, element = views.box, views.element

local function word(name)
  return element(name, {
    active = false,
    { kind = "Text" },
    { kind = "CanvasGroup" },
    { kind = "FloatingWord", floatingWordtext = "Clone/" .. name },
  })
end

views.screen("WordView", {
  t.node("Clone", { { kind = "RectTransform" }, word("Rise"), word("Crit"), word("Odd") }),
  t.node("WordPivot", { { kind = "RectTransform" }, t.node("CritParent", { { kind = "RectTransform" } }) }),
  element("Fight", {
    active = false,
    { kind = "Text" },
    { kind = "CanvasGroup" },
    { kind = "FightFloating", floatingtext = "Fight", tsfCanvasGroup = "Fight" },
  }),
})

-- The clones that a parent holds, and how many of them are shown.
local function clones(view, parentPath)
  local parent = view:GetTransform(""):Find(parentPath)
  local count, shown = 0, 0
  for i = 0, parent.childCount - 1 do
    local child = parent:GetChild(i)
    if child.name:find("^Clone/") then
      count = count + 1
      if child.holon.active then shown = shown + 1 end
    end
  end
  return count, shown
end

-- Starts a word at the world point (0, 100), 20 pixels above, and returns it.
local function start(view, path, type, speed)
  view:SetFloatingWord(path, type, "-120", 0, 100, speed or 1, 20, 1.5, 2, 1)
  local parent = view:GetTransform(""):Find(path == "Clone/Crit" and "WordPivot/CritParent" or "WordPivot")
  return parent:GetChild(parent.childCount - 1)
end

views.case("a rising word shows its text for 2.7 s and goes back to its pool", "WordView", function(view)
  -- The camera looks at the world's origin from the middle of the screen, one pixel to a unit.
  local screen = { x = 640, y = 260 }
  local clone = start(view, "Clone/Rise", 1)
  t.equal(clone.name, "Clone/Rise")
  t.equal(clone.holon:GetComponent("Text").text, "-120")
  t.near(clone.localPosition, { screen.x, screen.y + 20, 0 })
  t.near(clone.localScale, { 1.5, 1.5, 1.5 })
  t.near(clone.holon:GetComponent("CanvasGroup").alpha, 0.75)
  t.seconds(2.65)
  t.equal(select(2, clones(view, "WordPivot")), 1)
  t.seconds(0.1)
  t.equal(select(2, clones(view, "WordPivot")), 0)
  t.near(clone.localPosition, { screen.x, screen.y + 20 + 48, 0 })

  -- The idle word is taken again, and its text changes with it.
  view:SetFloatingWord("Clone/Rise", 1, "+7", 0, 0, 1, 0, 1, 1, 1)
  t.equal(clones(view, "WordPivot"), 1)
  t.equal(clone.holon:GetComponent("Text").text, "+7")
end)

views.case("a critical word peaks, holds and shrinks, at one and a half times the speed", "WordView", function(view)
  local clone = start(view, "Clone/Crit", 2, 1)
  t.equal(clone.parent.name, "CritParent")
  t.seconds(1 / 6 + 0.05)
  t.near(clone.localScale, { 2, 2, 2 })
  t.seconds(0.3)
  t.near(clone.localScale, { 2, 2, 2 })
  t.equal(clone.holon.active, true)
  t.seconds(0.1 + 1 / 3 + 0.05)
  t.near(clone.localScale, { 1, 1, 1 })
  t.equal(clone.holon.active, false)
  -- Its fields are written anew, so the speed does not grow from run to run.
  start(view, "Clone/Crit", 2, 1)
  t.seconds(1 / 6 + 0.4 + 1 / 3 - 0.05)
  t.equal(clone.holon.active, true)
end)

views.case("a hit word rises half way fast, then the rest while it fades", "WordView", function(view)
  local clone = start(view, "Clone/Odd", 11, 2)
  local y = clone.localPosition.y
  t.seconds(0.25)
  t.near(clone.localPosition.y, y + 45, 0.5)
  t.seconds(0.75)
  t.near(clone.holon:GetComponent("CanvasGroup").alpha, 0.1, 0.01)
  t.seconds(0.3)
  t.equal(clone.holon.active, false)
  t.near(clone.localPosition.y, y + 90)
end)

views.case("a word of an unknown type stays at its start and never comes back", "WordView", function(view)
  local clone = start(view, "Clone/Odd", 7)
  local place = clone.localPosition
  t.seconds(5)
  t.near(clone.localPosition, place)
  t.equal(clone.holon.active, true)
  view:SetFloatingWord("Clone/Odd", 7, "", 0, 0, 1, 0, 1, 1, 1)
  t.equal(clones(view, "WordPivot"), 2)
end)

views.case("a pool keeps 41 idle words and destroys the rest", "WordView", function(view)
  -- The word that came back last goes out first.
  local slow = start(view, "Clone/Rise", 1, 10)
  local quick = start(view, "Clone/Rise", 1, 20)
  t.seconds(0.5)
  view:SetFloatingWord("Clone/Rise", 1, "", 0, 0, 100, 0, 1, 1, 1)
  t.deep({ slow.holon.active, quick.holon.active }, { true, false })
  t.seconds(0.2)
  -- Dispose forgets the two idle words, which stay in the view.
  view:Dispose()
  for _ = 1, 42 do start(view, "Clone/Rise", 1, 100) end
  t.seconds(0.2)
  t.deep({ clones(view, "WordPivot") }, { 2 + 41, 0 })
  -- After Dispose the idle words stay, but a new one is cloned.
  view:Dispose()
  start(view, "Clone/Rise", 1, 100)
  t.deep({ clones(view, "WordPivot") }, { 2 + 42, 1 })
end)

views.case("a fight text reports each play's end, and its hiding", "WordView", function(view)
  local fight = view:GetChildComponent("Fight", "FightFloating")
  local record, calls = t.spy()
  fight.CompleteLua = function(owner, path) record("complete", owner == view, path) end
  fight.ClonePath = "Clone/Fight"
  fight.ViewScript = view
  local function ended(_, path, self, param) record("end", path, self == fight, param) end

  fight:PlayAnimFloating("one", { Vector3.New(5, 5, 0) }, 0.1, 0, 1, false, ended, 1)
  t.equal(view:GetTextByName("Fight").text, "one")
  t.equal(fight.holon.active, false)

  fight:PlayAnimScale("big", 0.1, Vector3.New(2, 2, 1), 1, false, ended, "p")
  t.equal(fight.holon.active, true)
  t.seconds(0.2)
  t.deep(calls, { { "end", "Clone/Fight", true, "p" }, { "complete", true, "Clone/Fight" } })
  t.equal(fight.holon.active, false)

  fight:PlayAnimMove("far", 0.1, Vector3.New(30, 0, 0), 1, true, ended, 2)
  t.seconds(0.2)
  t.equal(#calls, 3)
  t.equal(fight.holon.active, true)
  t.near(fight.transform.position, { 30, 0, 0 })

  -- The fade runs on real time, and Release restores the text and drops the completion.
  Clock.scale = 0
  fight:PlayAnimFadeOut("gone", 0.1, 0, 1, true, ended, 3)
  t.frames(10)
  Clock.scale = 1
  t.near(view:GetCanvasGroupByName("Fight").alpha, 0)
  t.equal(#calls, 4)
  fight:Release()
  t.near(view:GetCanvasGroupByName("Fight").alpha, 1)
  t.near(fight.transform.localScale, { 1, 1, 1 })
  t.equal(#calls, 4)
  -- Release also stops a fade under way, so the pooled text neither fades nor reports.
  fight:PlayAnimFadeOut("half", 0.2, 0, 1, true, ended, 4)
  t.seconds(0.1)
  fight:Release()
  t.seconds(0.2)
  t.near(view:GetCanvasGroupByName("Fight").alpha, 1)
  t.equal(#calls, 4)
  t.equal(fight.holon.active, false)

  fight:PlayAnimFloating("path", { Vector3.New(0, 0, 0), Vector3.New(10, 0, 0), Vector3.New(10, 10, 0) }, 0.2, 1,
    1, true, nil, nil)
  t.seconds(0.3)
  t.near(fight.transform.position, { 10, 10, 0 })
  fight.CompleteLua = function() record("disposed") end
  fight:Dispose()
  t.equal(calls[#calls][1], "disposed")
end)
