-- The bag: the hero's items in item slots, twelve a page.
local Bag = {}

local PER_PAGE = 12
local ATLAS = "gameatlas.kui"

-- What the hero carries, as icon and count.
local items = {}
for i = 1, 30 do
  local kinds = { "potion", "gem", "shield", "ring" }
  items[i] = { icon = kinds[(i - 1) % #kinds + 1], count = (i * 7) % 20 + 1 }
end

local view, slots, page = nil, {}, 1

local function PageCount()
  return math.max(1, math.ceil(#items / PER_PAGE))
end

local function Show()
  for i, slot in ipairs(slots) do
    local item = items[(page - 1) * PER_PAGE + i]
    if item then
      slot:SetItem(ATLAS, item.icon, item.count > 1 and tostring(item.count) or "", nil, nil, false, false, false)
    else
      slot:SetEmpty()
    end
  end
  view:GetChildComponentByPath("Frame/Page", "Text").text = page .. " / " .. PageCount()
end

local function Turn(by)
  page = math.max(1, math.min(PageCount(), page + by))
  Show()
end

function Bag.Fill(openedView)
  view, slots = openedView, {}
  for i = 1, PER_PAGE do
    view:InstantiateHolon("Frame/Templates/Slot", "Frame/Grid", "Slot" .. i, true)
    slots[i] = view:GetChildComponentByPath("Frame/Grid/Slot" .. i, "ItemBox")
  end
  view:AddButtonOnClickByName("Previous", function() Turn(-1) end)
  view:AddButtonOnClickByName("Next", function() Turn(1) end)
  Show()
end

return Bag
