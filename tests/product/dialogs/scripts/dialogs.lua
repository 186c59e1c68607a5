-- Asks a yes-or-no question in a dialog owned by the editor's panel and paints the indicator
-- strip by the answer: yes green, no red, closed without an answer blue. "Ask" makes the pane's
-- dialog itself and first writes where its buttons lie in the dialog (for the test that presses
-- them) to the file named by DIALOG_GEOMETRY_FILE; "Confirm" asks through
-- OptionPane_showConfirmDialog.

local indicator = document:getComponentByName("indicator")

local function show(red, green, blue)
  indicator:setBackgroundColor(ui.Color(red, green, blue, 1))
end

local function paint(answer)
  if answer == ui.OPTION_RESULT_YES then
    show(0, 0.75, 0)
  elseif answer == ui.OPTION_RESULT_NO then
    show(0.75, 0, 0)
  elseif answer == ui.OPTION_RESULT_UNINITIALIZED then
    show(0, 0, 0.75)
  else
    show(0.75, 0.75, 0.75)
  end
end

-- The centre of each answer button in the dialog's content, one "x y" line per button.
local function writeButtons(pane)
  local name = os.getenv("DIALOG_GEOMETRY_FILE")
  local file = name and io.open(name, "w")
  if not file then
    return
  end
  local row = ui.castToContainer(pane:getComponent(2))
  for i = 0, row:getComponentCount() - 1 do
    local button = row:getComponent(i)
    local x = button:getWidth() / 2
    local y = button:getHeight() / 2
    local c = button
    while c ~= nil do
      x = x + c:getX()
      y = y + c:getY()
      if c == pane then
        break
      end
      c = c:getParent()
    end
    file:write(string.format("%d %d\n", x, y))
  end
  file:close()
end

function askNow()
  local pane = ui.OptionPane("Keep the preset?", ui.MESSAGE_TYPE_QUESTION, ui.OPTION_TYPE_YES_NO)
  local dialog = pane:createDialog(panel, "Question")
  dialog:validate()
  writeButtons(pane)
  dialog:show()
  paint(pane:getValue())
  dialog:dispose()
end

function confirmNow()
  paint(ui.OptionPane_showConfirmDialog(panel, "Keep the preset?", "Question", ui.OPTION_TYPE_YES_NO,
                                        ui.MESSAGE_TYPE_QUESTION))
end

-- "Ask" asks from the loop, once the press has been handled; "Confirm" from inside its action.
function ask(event)
  document:createTimer("askNow()", 0, 0, false)
end

function confirm(event)
  confirmNow()
end

ui.castToButton(document:getComponentByName("ask")):addActionListener(document:createAction("ask"))
ui.castToButton(document:getComponentByName("confirm")):addActionListener(document:createAction("confirm"))
