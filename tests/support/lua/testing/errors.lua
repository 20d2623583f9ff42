-- Keeps account of the log: an error that a case did not announce fails it.
local t = require "testing.state"

local log, errors, expected, allowed = "", {}, {}, {}

local function catchUp()
  local news = t.ask("news")
  log = log .. news.log
  for _, text in ipairs(news.errors) do errors[#errors + 1] = text end
end

-- Takes the errors that hold the text off the list, from that position on, and counts them.
local function take(part, first)
  local count = 0
  for i = #errors, first or 1, -1 do
    if errors[i]:find(part, 1, true) then
      table.remove(errors, i)
      count = count + 1
    end
  end
  return count
end

function t.log()
  catchUp()
  return log
end

function t.expectError(part, times)
  expected[#expected + 1] = { part = part, times = times }
end

function t.allowError(part)
  allowed[#allowed + 1] = part
end

function t.logs(part, action, ...)
  catchUp()
  local first = #errors + 1
  local function check(...)
    catchUp()
    if take(part, first) == 0 then t.fail(("expected the error %q to be logged"):format(part)) end
    return ...
  end
  return check(action(...))
end

-- For the runner: what went against the case's announcements. The next case starts afresh.
function t.settleErrors()
  catchUp()
  local problems, taken = {}, {}
  for _, wanted in ipairs(expected) do
    local count = taken[wanted.part] or take(wanted.part)
    taken[wanted.part] = count
    if count ~= (wanted.times or math.max(count, 1)) then
      problems[#problems + 1] = ("the error %q was logged %d times"):format(wanted.part, count)
    end
  end
  for _, part in ipairs(allowed) do take(part) end
  for _, text in ipairs(errors) do problems[#problems + 1] = "unexpected error: " .. text end
  log, errors, expected, allowed = "", {}, {}, {}
  return problems
end
