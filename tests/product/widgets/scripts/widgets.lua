-- Paints the indicator strip in the colour of what happened last; gives each of the dial's ticks
-- a solid picture of its own colour; opens a popup menu on the target's right button.

local indicator = document:getComponentByName("indicator")

local function show(red, green, blue)
  indicator:setBackgroundColor(ui.Color(red, green, blue, 1))
end

-- The dial's ticks: red, green, blue, white.
local TICKS = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 1, 1 } }
local dial = ui.castToDial(document:getComponentByName("dial"))
for tick, colour in ipairs(TICKS) do
  local image = ui.BufferedImage(80, 80, ui.BUFFERED_IMAGE_TYPE_INT_RGBA)
  for y = 0, 79 do
    for x = 0, 79 do
      image:setPixel(x, y, colour[1], colour[2], colour[3], 1)
    end
  end
  dial:setIcon(tick - 1, ui.ImageIcon(image))
end

function buttonPressed(event)
  show(0, 0.75, 0)
end

function togglePressed(event)
  local toggle = ui.castToToggleButton(document:getComponentByName("toggle"))
  if toggle:isSelected() then
    show(0, 0, 0.75)
  else
    show(0.75, 0, 0)
  end
end

function checkPressed(event)
  local check = ui.castToCheckBox(document:getComponentByName("check"))
  if check:isSelected() then
    show(0.75, 0.75, 0)
  else
    show(0.75, 0, 0.75)
  end
end

function dialTurned(event)
  local colour = TICKS[dial:getSelectedTick() + 1]
  show(colour[1] * 0.5, colour[2] * 0.5, colour[3] * 0.5)
end

function checkFocused(event)
  show(0, 0.75, 0.75)
end

ui.castToButton(document:getComponentByName("button")):addActionListener(document:createAction("buttonPressed"))
ui.castToToggleButton(document:getComponentByName("toggle")):addActionListener(document:createAction("togglePressed"))
local check = ui.castToCheckBox(document:getComponentByName("check"))
check:addActionListener(document:createAction("checkPressed"))
check:addFocusListener(document:createFocusListener("checkFocused", ui.FOCUS_EVENT_TYPE_GAINED))
dial:addActionListener(document:createAction("dialTurned"))

-- The list's rows are 20 high; the first is selected.
local list = document:getComponentByName("list")
list:setFixedCellHeight(20)
list:setSelectedIndex(0)

-- The combo box's choice, by index: Low, Mid, High.
local combo = document:getComponentByName("combo")
function comboChosen(event)
  local index = combo:getSelectedIndex()
  if index < 3 then
    show(0.25, 0.25 * (index + 1), 0.5)
  end
end
combo:addActionListener(document:createAction("comboChosen"))

-- A popup menu of three colours, opened where the target is pressed with the right button.
local target = document:getComponentByName("target")
local menu = ui.PopupMenu()
local COLOURS = { Red = { 0.5, 0, 0.25 }, Green = { 0.25, 0.5, 0 }, Blue = { 0, 0.25, 0.5 } }
for _, name in ipairs({ "Red", "Green", "Blue" }) do
  _G["menu" .. name] = function(event)
    local colour = COLOURS[name]
    show(colour[1], colour[2], colour[3])
  end
  menu:add(name):addActionListener(document:createAction("menu" .. name))
end
function targetPressed(event)
  if event:isPopupTrigger() then
    menu:show(target, event:getX(), event:getY())
  end
end
target:addMouseListener(document:createMouseListener("targetPressed", ui.MOUSE_EVENT_TYPE_PRESSED))
