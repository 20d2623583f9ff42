local t = require "testing"

t.script("util/answer.lua", "return { value = 42, name = ... }")
t.script("util/broken.lua", "return return")
t.script("shadowed.lua", "return 'pack'")

t.startupCase("notes what is missing", function()
  local lua = GameApp.LuaManager
  t.equal(lua:GetFunction("NoFunction"), nil)
  t.equal(lua:GetTable("No.Table"), nil)
  lua:CallGlobalFunction("Absent")
  t.logs("CallTableFunction error, table:Nowhere == null", lua.CallTableFunction, lua, "Nowhere", "F")
  for _, line in ipairs { "function NoFunction", "table No.Table", "function Absent", "table Nowhere" } do
    t.contains(t.log(), "Lua " .. line .. " not exists")
  end
end)

t.case("calls by name, without self", function()
  local lua = GameApp.LuaManager
  local record, calls = t.spy()
  Outer = { Inner = setmetatable({ Own = record }, { __index = { Inherited = record } }) }
  lua:CallGlobalFunction("Outer.Inner.Own")
  lua:CallGlobalFunction("Outer.Inner.Inherited")
  t.deep(calls, { {} }, "the last step of a dotted name is a raw read")
  lua:CallTableFunction("Outer.Inner", "Inherited")
  lua:CallTableFunction("Outer.Inner", "Missing")
  t.deep(calls, { {}, {} })
  t.equal(lua:GetTable("Outer.Inner"), Outer.Inner)
  t.equal(lua:GetFunction("Outer.Inner.Own"), record)
end)

t.case("runs text, and passes its errors on", function()
  local lua = GameApp.LuaManager
  lua:LoadString("Loaded = 7", "chunk")
  t.equal(Loaded, 7)
  t.raises("named", lua.LoadString, lua, "x = = 1", "named")
  t.contains(t.raises("boom", lua.LoadString, lua, "error('boom')", "chunk"), "stack traceback")

  local stray = LuaManager.New()
  t.equal(stray:GetName(), "LuaManager")
  t.raises("no Lua state", stray.GC, stray)
  t.raises("no Lua state", stray.LoadString, stray, "", "")
end)

t.case("collects in steps", function()
  local collected = false
  getmetatable(newproxy(true)).__gc = function() collected = true end
  local cycles = 0
  for _ = 1, 200 do cycles = cycles + (GameApp.LuaManager:StepGC(2) and 1 or 0) end
  t.ok(cycles > 1 and collected)
end)

t.case("finds modules in the loose folder, then in the pack", function()
  t.deep(require "util.answer", { value = 42, name = "util.answer" })
  t.equal(require("lua/util/answer").value, 42)
  t.raises("util/broken", require, "util.broken")
  t.raises("no file '" .. t.dataDir .. "android/lua/no/such.lua'", require, "no.such")
  t.raises("no entry 'lua/no/such.lua' in '" .. t.dataDir .. "lua.pk'", require, "no.such")
  t.equal(package.path, "")

  Framework.KFileHelper.DirectWriteFile(t.dataDir .. "android/lua/shadowed.lua", "return 'disk'")
  t.equal(require "shadowed", "disk")
end)

t.case("takes LuaJIT's bytecode wherever a script comes in, and LoadString takes source only", function()
  local compiled = string.dump(function() return "compiled" end)
  local refused = "attempt to load chunk with wrong mode"
  for name, loader in pairs { load = load, loadstring = loadstring } do
    t.equal(loader(compiled, "chunk")(), "compiled", name)
    t.equal(loader("return 'source'")(), "source")
    t.contains(select(2, loader(compiled, "chunk", "t")), refused, "a mode that is given still holds")
  end
  local parts = { compiled:sub(1, 5), compiled:sub(6) }
  t.equal(load(function() return table.remove(parts, 1) end)(), "compiled")

  local folder = t.dataDir .. "android/lua/"
  for name, content in pairs { compiled = compiled, plain = "return 'plain'" } do
    local file = assert(io.open(folder .. name .. ".lua", "wb"))
    file:write(content)
    file:close()
  end
  t.equal(loadfile(folder .. "compiled.lua")(), "compiled")
  t.equal(dofile(folder .. "compiled.lua"), "compiled")
  t.equal(require "compiled", "compiled")
  t.equal(loadfile(folder .. "plain.lua")(), "plain")
  t.equal(dofile(folder .. "plain.lua"), "plain")
  t.raises(refused, GameApp.LuaManager.LoadString, GameApp.LuaManager, compiled, "chunk")
end)

t.case("the 10,001st call of a frame fails, and the next frame works", function()
  local count = 0
  function Count() count = count + 1 end
  local lua = GameApp.LuaManager
  local function callUntilRefused()
    for _ = 1, 10001 do lua:CallGlobalFunction("Count") end
  end

  -- GameAppUpdate is the frame's first call. This routine must sleep through the frame, or it would be refused too.
  local refused
  t.onUpdate = function()
    t.onUpdate = nil
    refused = { pcall(callUntilRefused) }
  end
  t.expectError("max pcall!")
  t.allowError("max pcall")
  t.frames(2)
  t.equal(count, 9999)
  t.contains(refused[2], "max pcall")
  lua:CallGlobalFunction("Count")
  t.equal(count, 10000)
end)
