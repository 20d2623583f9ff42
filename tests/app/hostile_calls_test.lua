-- Every function of every exported class, called with arguments that make no sense. A Lua error is the right
-- answer; the client must neither crash, nor hang, nor throw past the script. The frames after the calls run the
-- callbacks that were handed over with the junk.
local t = require "testing"

t.atlas("shareatlas", { red = { 8, 8, "FF0000" } })
local function box(x)
  return { kind = "RectTransform", anchoredPosition = { x, 0 }, sizeDelta = { 50, 50 } }
end
-- Components whose class has methods, each on an element of its own, by the class's name where that differs.
local COMPONENTS = {
  AutoCountDownLabel = "Text", AutoIncreasesTimeLabel = "Text", AutoPlayImageCD = "Image",
  PlayImageFillAmount = "Image", ButtonClickEffect = "RawImage", ButtonGrey = "Image", FlipPageLayout = "Image",
  ImageFloating = "Image", FightFloating = "Image", Joystick = "Image", NVUISpriteAnimation = "Image",
  NVUIEventListener = "Image", EventTriggerListener = "Image", ItemBox = "Image", HeadPanel = "Image",
  CopySize = "Image", CricleAround = "Image", AutoCricle = "Image", AnimatorViewScript = "Image",
  UnitViewScript = "Image", SimpleCurveTweenMove = "Image", SimpleCurveTweenColor = "Image",
  SimpleCurveTweenScale = "Image", SimpleCurveTweenSize = "Image", SimpleCurveTweenRotation = "Image",
  SimpleCurveTweenAnchoredPosition = "Image", SimpleCurveTweenCurve = "Image", ScrollIndexCallback = "Image",
  CarouselVerticalScrollRect = "Image",
}
local CLASS_OF = { CarouselVerticalScrollRect = "CarouselScrollRect" }
local KINDS = {}
for kind in pairs(COMPONENTS) do KINDS[#KINDS + 1] = kind end
table.sort(KINDS)

local elements = {
  { kind = "RectTransform" },
  { kind = "FullScreen" },
  t.node("Square", { box(0), { kind = "Image", sprite = "shareatlas.kui:red" } }),
  t.node("Label", { box(60), { kind = "Text", text = "label" } }),
  t.node("Press", { box(120), { kind = "Image", sprite = "shareatlas.kui:red" }, { kind = "Button" } }),
}
for _, kind in ipairs(KINDS) do
  elements[#elements + 1] = t.node(kind, { box(180), { kind = COMPONENTS[kind] }, { kind = kind } })
end
t.view("Hostile", elements)

t.view("Survivor", { { kind = "RectTransform" }, { kind = "FullScreen" }, t.node("Square", { box(0) }) })

-- What is not called, and why. Everything else is.
local SKIPPED = {
  ["GameApp.Reset"] = "restarts the client, and this test with it",
  ["GameApp.InitManagers"] = "makes every manager afresh, as at start-up, a new script state among them",
  ["SDKManager.RestartGame"] = "ends the client",
  ["VornSDKAndroid.RestartGame"] = "ends the client",
  ["SDKManager.CheckRuntimeProcessList"] = "reads the processes of the machine",
  ["ToolUtils.OpenUrl"] = "starts a program outside the client",
  -- These take a path of the machine, which for junk lies anywhere, outside the test's folder too.
  ["Framework.KFileHelper.DeleteDir"] = "removes a folder",
  ["Framework.KFileHelper.DeleteFile"] = "removes a file",
  ["Framework.KFileHelper.DirectWriteFile"] = "writes a file",
  ["Framework.KFileHelper.WriteFile"] = "writes a file",
  ["Framework.KFileHelper.CopyStreamingAssetFile"] = "writes a file",
}

-- The standard libraries, and the tables of this test and of its driver.
local NOT_CLASSES = {
  _G = true, string = true, table = true, math = true, io = true, os = true, coroutine = true, debug = true,
  package = true, bit = true, jit = true, ffi = true, t = true,
}
local MODULES = { "pb", "struct", "cjson", "lpeg" }

local function isHostFunction(value)
  return type(value) == "function" and debug.getinfo(value, "S").what == "C"
end

-- Class tables by their full name: those that hold at least one host function, nested ones included.
local function findClasses()
  local classes, seen = {}, {}
  local function visit(name, class, depth)
    if seen[class] or depth > 3 then return end
    seen[class] = true
    local hostFunctions = 0
    for key, value in pairs(class) do
      if type(key) == "string" then
        if isHostFunction(value) then
          hostFunctions = hostFunctions + 1
        elseif type(value) == "table" and key:match("^%u") then
          visit(name .. "." .. key, value, depth + 1)
        end
      end
    end
    if hostFunctions > 0 then classes[#classes + 1] = { name = name, class = class } end
  end
  for name, value in pairs(_G) do
    if type(name) == "string" and type(value) == "table" and not NOT_CLASSES[name] and name:match("^%u") then
      visit(name, value, 1)
    end
  end
  for _, name in ipairs(MODULES) do
    if type(_G[name]) == "table" then visit(name, _G[name], 1) end
  end
  -- The operators of patterns, as in `pattern ^ count`.
  visit("lpeg pattern", getmetatable(lpeg.P(1)), 1)
  table.sort(classes, function(a, b) return a.name < b.name end)
  return classes
end

local function functionsOf(class)
  local names = {}
  for key, value in pairs(class) do
    if type(key) == "string" and type(value) == "function" then names[#names + 1] = key end
  end
  table.sort(names)
  return names
end

local trap = setmetatable({}, {
  __index = function() error("a field was read") end,
  __newindex = function() error("a field was written") end,
  __len = function() error("the length was read") end,
})
local selfish = {}
selfish[1], selfish.x = selfish, selfish
local badMessage = setmetatable({}, { __tostring = function() error("cannot be shown") end })

-- Values that fit no parameter, or fit one badly. Filled in by the first case with objects of the client.
local junk = {
  n = 0,
  0, -1, 0.5, -2.5, 0 / 0, math.huge, -math.huge, 2 ^ 31, -2 ^ 63, 2 ^ 64, 1e-300,
  "", string.rep("\255%s{0}/..", 100), "x", "-1", "nan", "../../../../x",
  -- Cut, overlong and surrogate sequences, a lone continuation byte and NUL.
  "\228\189\0\192\175\237\160\128\128[#a]<b>",
  {}, { 1, 2, { 3 } }, { x = 0 / 0, y = math.huge, r = -1 }, trap,
  function() error("junk callback") end,
  function() error(badMessage) end,
  selfish,
  function() return trap, 0 / 0 end,
  coroutine.create(function() end),
  true,
}
junk.n = #junk

local objects = {} -- every live instance that was made
local ownInstances = {} -- the instances of each class table
local function keep(class, value)
  objects[#objects + 1] = value
  ownInstances[class] = ownInstances[class] or {}
  table.insert(ownInstances[class], value)
end

local view, root

local function openView()
  Hostile = {
    OnShow = function(shown)
      root = shown.ViewTransformRoot
    end,
  }
  view = ViewScript.New("Hostile", 4)
  return t.wait(function() return root end, "the view")
end

-- Runs in a routine of its own, so that a function that waits cannot stop the test.
local calls = 0
local function call(fn, ...)
  calls = calls + 1
  local routine = coroutine.create(fn)
  coroutine.resume(routine, ...)
end

local function each(list, action)
  for i = 1, list.n or #list do action(list[i]) end
end

-- Calls fn with the leading arguments followed by one junk value, repeated to fill 1 to 6 places.
local ARITIES = { 1, 2, 3, 4, 6 }
local function withJunk(fn, ...)
  local lead, count = { ... }, select("#", ...)
  each(junk, function(value)
    for _, arity in ipairs(ARITIES) do
      local arguments = { unpack(lead, 1, count) }
      for i = count + 1, count + arity do arguments[i] = value end
      call(fn, unpack(arguments, 1, count + arity))
    end
  end)
end

local function hammer(fn, instances, onView)
  call(fn)
  call(fn, nil, nil, nil, nil)
  withJunk(fn)
  each(objects, function(object)
    call(fn, object)
    call(fn, object, object, object, object)
  end)
  each(instances, function(object) withJunk(fn, object) end)
  if onView then
    -- A live element, and one that is gone.
    for _, name in ipairs { "Square", "Label" } do withJunk(fn, view, name) end
  end
end

local function isViewHelper(name)
  return name:match("^ViewScript.+Helper$") ~= nil
end

local function hammerClasses(select)
  t.allowError("")
  for _, found in ipairs(findClasses()) do
    if select(found.name) then
      for _, name in ipairs(functionsOf(found.class)) do
        local fullName = found.name .. "." .. name
        if not SKIPPED[fullName] then
          local onView = found.name == "ViewScript" or isViewHelper(found.name)
          hammer(found.class[name], ownInstances[found.class] or {}, onView)
        end
      end
    end
  end
  t.frames(3)
end

t.case("makes the objects that the calls get", function()
  t.allowError("")
  openView()
  -- Objects of other classes than the one called, and ones that are gone.
  for _, value in ipairs {
    view, root, root.holon, root:Find("Square"):GetComponent("Image"), root:Find("Label"):GetComponent("Text"),
    root:Find("Press"):GetComponent("Button"),
  } do
    junk[junk.n + 1], junk.n = value, junk.n + 1
  end
  keep(ViewScript, view)
  for _, kind in ipairs(KINDS) do
    keep(_G[CLASS_OF[kind] or kind], t.ok(root:Find(kind):GetComponent(kind), kind))
  end
  local gone = root:Find("Label").holon
  view:DestroyHolon("Label", 0)
  t.frames(2)
  junk[junk.n + 1], junk.n = gone, junk.n + 1
  -- An instance of each class that can make one, from the arguments that suit it best.
  for _, found in ipairs(findClasses()) do
    local new = rawget(found.class, "New")
    if isHostFunction(new) and not isViewHelper(found.name) and found.name ~= "ViewScript" then
      for _, arguments in ipairs { {}, { "Hostile" }, { 1 }, { root } } do
        local ok, made = pcall(new, unpack(arguments))
        if ok and type(made) == "userdata" then
          keep(found.class, made)
          break
        end
      end
    end
  end
  keep(getmetatable(lpeg.P(1)), lpeg.P "a")
  t.ok(#objects > 5, "instances were made")
end)

t.case("the view helpers survive hostile arguments", function()
  hammerClasses(isViewHelper)
end)

t.case("the world survives hostile arguments", function()
  hammerClasses(function(name) return name:match("^Framework%.") ~= nil end)
end)

t.case("every other class survives hostile arguments", function()
  hammerClasses(function(name) return not isViewHelper(name) and not name:match("^Framework%.") end)
end)

-- The names in the lookup of getters or setters of an instance's metatable, or of a class table's.
local function members(object, which)
  local meta = debug.getmetatable(object)
  local lookup = type(meta) == "table" and meta.__newindex
  if type(lookup) ~= "function" then return {} end
  for i = 1, math.huge do
    local name, value = debug.getupvalue(lookup, i)
    if not name then return {} end
    if name == which then
      local names = {}
      for key in pairs(value) do names[#names + 1] = key end
      table.sort(names)
      return names
    end
  end
end

t.case("every property of the objects takes junk", function()
  t.allowError("")
  local everyObject = { n = 0 }
  each(objects, function(object) everyObject[everyObject.n + 1], everyObject.n = object, everyObject.n + 1 end)
  each(junk, function(value)
    if type(value) == "userdata" then everyObject[everyObject.n + 1], everyObject.n = value, everyObject.n + 1 end
  end)
  each(everyObject, function(object)
    for _, name in ipairs(members(object, "setters")) do
      each(junk, function(value)
        call(function() object[name] = value end)
      end)
    end
    for _, name in ipairs(members(object, "getters")) do
      call(function() return object[name] end)
    end
  end)
  t.frames(3)
end)

t.case("every static property takes junk for a frame, and then its own value again", function()
  t.allowError("")
  for _, found in ipairs(findClasses()) do
    local class = found.class
    for _, name in ipairs(members(class, "setters")) do
      local own = class[name]
      each(junk, function(value)
        call(function() class[name] = value end)
        t.frames(1)
      end)
      call(function() class[name] = own end)
    end
  end
  t.frames(3)
end)

t.case("the client runs on after the calls", function()
  t.allowError("")
  t.seconds(1)
  t.frames(10)
  local shown = false
  Survivor = { OnShow = function() shown = true end }
  ViewScript.New("Survivor", 4)
  t.wait(function() return shown end, "a new view")
  t.ok(calls > 1000000, "the calls were made")
end)
