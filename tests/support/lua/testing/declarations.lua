-- Options and fixtures. The driver reads them before the client starts, and makes the files.
local t = require "testing.state"

local UI_DIR = "res/android/resources/ui/"

local declared = { options = {}, scripts = {}, settings = {}, packaged = {}, resources = {}, onDemand = {}, routes = {} }
t.declared = declared

-- Content that the driver's function of that name makes.
local function made(maker, ...)
  return { make = maker, arguments = { ... } }
end

function t.options(options)
  for name, value in pairs(options) do declared.options[name] = value end
end

function t.png(width, height, color, rectangles)
  return made("png", width, height, color or "FFFFFF", rectangles or {})
end

function t.tone(seconds, frequency)
  return made("tone", seconds, frequency or 440)
end

function t.font()
  return made("font")
end

function t.zip(entries)
  return { make = "bundle", arguments = entries }
end

local Node = {}

-- The parts with a `kind` are its components, the other nodes its children. Lists of either are taken apart.
function t.node(name, parts)
  local node = setmetatable({ name = name, components = {}, children = {} }, Node)
  local function add(list)
    for _, part in ipairs(list) do
      if getmetatable(part) == Node then
        table.insert(node.children, part)
      elseif part.kind then
        table.insert(node.components, part)
      else
        add(part)
      end
    end
  end
  add(parts or {})
  for key, value in pairs(parts or {}) do
    if type(key) == "string" then node[key] = value end
  end
  return node
end

local function asAsset(content)
  if getmetatable(content) ~= Node then return content end
  local template = { kind = "Holon" }
  for key, value in pairs(content) do template[key] = value end
  return template
end

-- The update fetches the file, unless `options.onDemand` leaves that to its first use.
function t.file(path, content, options)
  declared.resources[path] = content
  if options and options.onDemand then table.insert(declared.onDemand, path) end
end

function t.bundle(path, entries, options)
  local assets = {}
  for i, entry in ipairs(entries) do assets[i] = { entry[1], asAsset(entry[2]) } end
  t.file(path, t.zip(assets), options)
end

function t.view(name, parts, moreEntries)
  local file = name:lower()
  t.bundle(UI_DIR .. file .. ".kui", { { file .. ".json", t.node(name, parts) }, unpack(moreEntries or {}) })
end

-- Each sprite is { width, height, colour [, rectangles] }, and may name its border or pivot.
function t.atlas(name, sprites)
  local list = {}
  for spriteName, sprite in pairs(sprites) do
    list[#list + 1] = {
      name = spriteName, width = sprite[1], height = sprite[2], color = sprite[3], rectangles = sprite[4],
      border = sprite.border, pivot = sprite.pivot,
    }
  end
  table.sort(list, function(left, right) return left.name < right.name end)
  t.file(UI_DIR .. name .. ".kui", made("atlas", name, list))
end

function t.packaged(name, content)
  declared.packaged[name] = content
end

-- The titles and the rows, or the file's whole text.
function t.table(name, rows)
  declared.settings[name] = type(rows) == "string" and rows or made("table", unpack(rows))
end

function t.script(path, source)
  declared.scripts[path] = source
end

-- The replies are used in turn, and the last one from then on.
function t.route(path, ...)
  declared.routes[path] = { ... }
end
