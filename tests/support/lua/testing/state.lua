-- The table that the parts of the library fill, and the line to the driver.
local t = { cases = {}, startupCases = {}, cleanups = {} }

-- Cases run in the order of their declaration, and may wait.
function t.case(name, body)
  table.insert(t.cases, { name = name, body = body })
end

-- These run first, inside GameAppInit, while the engine's log is still captured. They cannot wait.
function t.startupCase(name, body)
  table.insert(t.startupCases, { name = name, body = body })
end

-- Runs `action` once the case has ended, whether it passed or not; the last given runs first. It may wait.
function t.cleanup(action)
  table.insert(t.cleanups, action)
end

-- Blocks until the driver has answered.
function t.ask(...)
  io.stdout:write("\5", table.concat({ ... }, "\t"), "\n")
  io.stdout:flush()
  return assert(loadstring(assert(io.stdin:read("*l"), "the driver is gone")))()
end

-- Returns a function, and the list that gains the arguments of each call to it.
function t.spy()
  local calls = {}
  return function(...) calls[#calls + 1] = { ... } end, calls
end

return t
