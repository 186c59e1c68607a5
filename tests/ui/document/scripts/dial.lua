-- The dial, its model and its look as scripts see them. Bad ticks are logged by the dial and
-- never raise.

-- The document makes dials typed as dials; the cast finds them among components.
local dial = document:createComponent("knob", "dial")
check_equal(swig_type(dial), "ui::Dial *", "a dial made by the document")
check_equal(swig_type(ui.castToDial(document:getRootContentPane())), "nil", "castToDial of a container")
check_equal(ui.castToDial(document:createComponent("p", "panel")), nil, "castToDial of a panel")
check_equal(ui.castToDial(nil), nil, "castToDial of nil")
local asComponent = document:getComponentByName("knob")
check(swig_equals(ui.castToDial(asComponent), dial), "castToDial of the dial as a component")

-- Ticks, angles, selection and the command.
dial:setTickCount(4)
for tick = 0, 3 do
  dial:setTickAngle(tick, tick * 90)
end
dial:setSelectedTick(2)
check_equal(dial:getTickCount(), 4, "tick count")
check_equal(dial:getTickAngle(3), 270, "angle of tick 3")
check_equal(dial:getSelectedTick(), 2, "selected tick")
dial:setActionCommand("gain")
check_equal(dial:getActionCommand(), "gain", "command")
dial:setActionCommand(nil)
check_equal(dial:getActionCommand(), nil, "no command")

-- The model behind it.
local model = dial:getModel()
check_equal(swig_type(model), "ui::DialModel *", "the model")
check_equal(model:getClosestTick(200), 2, "closest tick to 200")
check_equal(model:getPressedTick(), 2, "the selected tick is pressed too")
check(model:isEnabled() and not model:isPressed() and not model:isRollover(), "model flags")
dial:setEnabled(false)
check(not model:isEnabled() and not dial:isEnabled(), "disabled through the dial")
dial:setEnabled(true)

-- A model of the script's own; the dial keeps it after the script lets it go.
local own = ui.DialModel()
own:setTickCount(2)
own:setTickAngle(1, 45)
dial:setModel(own)
own = nil
collectgarbage()
own = dial:getModel()
check_equal(dial:getTickCount(), 2, "ticks of the new model")
check_equal(dial:getTickAngle(1), 45, "angle of the new model")

-- Icons per tick; the look's size is the icon shown.
local icon = ui.ImageIcon(ui.BufferedImage(8, 6, ui.BUFFERED_IMAGE_TYPE_INT_RGBA))
dial:setIcon(1, icon)
dial:setPressedIcon(1, icon)
dial:setRolloverIcon(0, icon)
dial:setDisabledIcon(0, icon)
check(swig_equals(dial:getIcon(1), icon), "icon of tick 1")
check(swig_equals(dial:getDisabledIcon(0), icon), "disabled icon of tick 0")
check_equal(dial:getIcon(0), nil, "no icon for tick 0")
check_equal(dial:getPreferredSize():getWidth(), 0, "tick 0 shows nothing")
own:setSelectedTick(1)
check_equal(dial:getPreferredSize():getWidth(), 8, "tick 1 shows its icon")
check_equal(ui.DialUi():getPreferredSize(dial):getHeight(), 6, "a look of its own measures the same")
dial:setRolloverEnabled(true)
check(dial:isRolloverEnabled(), "rollover enabled")

-- Ticks that do not exist and angles that are not numbers change nothing.
dial:setIcon(5, icon)
dial:setTickAngle(9, 10)
dial:setSelectedTick(-3)
own:setPressedTick(7)
own:setTickAngle(0, 0 / 0)
check_equal(dial:getSelectedTick(), 1, "selection after bad ticks")
check_equal(own:getPressedTick(), 1, "pressed tick after a bad one")
check_equal(own:getTickAngle(0), 0, "angle after a bad one")
check_equal(own:getClosestTick(0 / 0), 0, "closest tick to no number")
check_equal(dial:getIcon(5), nil, "icon of a tick that does not exist")
check_error(function() dial:setTickCount(-1) end, here() .. "number must not be negative")
