-- Building and opening views, for the tests of this layer and the later ones.
local t = require "testing"

local views = {}

-- A node with a rectangle of that place and size, then any further components and children.
function views.box(name, x, y, width, height, contents)
  contents = contents or {}
  table.insert(contents, 1, { kind = "RectTransform", anchoredPosition = { x, y }, sizeDelta = { width, height } })
  return t.node(name, contents)
end

-- The same, 100 by 100 at its parent's centre.
function views.element(name, contents) return views.box(name, 0, 0, 100, 100, contents) end

-- Declares a view whose root covers the screen.
function views.screen(name, contents)
  table.insert(contents, 1, { kind = "RectTransform" })
  table.insert(contents, 2, { kind = "FullScreen" })
  t.view(name, contents)
end

function views.loaded(view)
  t.wait(function() return view.ViewGoRoot end, view.ViewName .. " to load")
  t.frames(2)
  return view
end

-- Opens a view, giving it an empty callback table when it has none, and waits until it is on the screen.
function views.open(name, layer)
  _G[name] = _G[name] or {}
  return views.loaded(ViewScript.New(name, layer or 4))
end

-- A case that runs on a fresh view and closes it afterwards.
function views.case(title, name, body)
  t.case(title, function()
    local view = views.open(name)
    body(view)
    if not view.isDestoryed then view:Hide() end
  end)
end

-- Records the callbacks of those views and of the manager's table, as "View.Callback".
function views.trace(...)
  local calls = {}
  local function record(owner, callback)
    owner[callback] = function(view) calls[#calls + 1] = view.ViewName .. "." .. callback end
  end
  for _, name in ipairs { ... } do
    _G[name] = {}
    for _, callback in ipairs { "Init", "PreShow", "OnShow", "OnTweenComplete", "OnHide", "OnDestory" } do
      record(_G[name], callback)
    end
  end
  for _, callback in ipairs { "OnViewShow", "OnViewHide", "OnViewDestroy" } do record(ViewManager, callback) end
  -- Returns what has been called since the last time.
  return function()
    local text = table.concat(calls, " ")
    calls = {}
    return text
  end
end

-- How often the text occurs in this case's log.
function views.logged(text)
  local _, count = t.log():gsub(text:gsub("%p", "%%%0"), "")
  return count
end

return views
