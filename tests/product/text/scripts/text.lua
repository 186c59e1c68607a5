-- Shows the first field's state in the strips, twenty times a second:
-- content: the text's byte sum, its position-weighted byte sum (both modulo 256) and its length;
-- selection: eight times the selection's start, end and caret;
-- events: a hundred times the selected tab, thirty times the action count, and the last
-- action command's byte sum.

local field = ui.castToTextField(document:getComponentByName("field"))
local tabs = ui.castToTabbedPane(document:getComponentByName("tabs"))
local content = document:getComponentByName("content")
local selection = document:getComponentByName("selection")
local events = document:getComponentByName("events")

local actions = 0
local lastCommand = ""

-- The byte sum and the position-weighted byte sum of a text, modulo 256.
local function sums(text)
  local plain, weighted = 0, 0
  for i = 1, #text do
    plain = (plain + text:byte(i)) % 256
    weighted = (weighted + i * text:byte(i)) % 256
  end
  return plain, weighted
end

local function paint(strip, red, green, blue)
  strip:setBackgroundColor(ui.Color(red % 256 / 255, green % 256 / 255, blue % 256 / 255, 1))
end

function refresh()
  local text = field:getText()
  local plain, weighted = sums(text)
  paint(content, plain, weighted, #text)
  paint(selection, 8 * field:getSelectionStart(), 8 * field:getSelectionEnd(), 8 * field:getCaretPosition())
  local commandSum = sums(lastCommand)
  paint(events, 100 * tabs:getSelectedIndex(), 30 * actions, commandSum)
end

function entered(event)
  actions = actions + 1
  lastCommand = event:getActionCommand()
end

field:addActionListener(document:createAction("entered"))
refresher = document:createTimer("refresh()", 0, 0.05, true)
