-- Labels, buttons, toggle buttons and check boxes as scripts see them.

-- The document's widgets arrive typed by their tag.
local made = {}
for tag, typeName in pairs({ label = "ui::Label *", button = "ui::Button *",
                             ["toggle-button"] = "ui::ToggleButton *", ["check-box"] = "ui::CheckBox *" }) do
  made[tag] = document:createComponent(tag, tag)
  check_equal(swig_type(made[tag]), typeName, tag)
  check(document:getComponentByName(tag) == made[tag], "found by name: " .. tag)
end

-- Methods of the bases answer on the derived classes.
local button = made.button
button:setVisible(false)
check(not button:isVisible(), "setVisible of Component on a Button")
check_equal(made["check-box"]:getInsets().top, 5, "getInsets of Component on a CheckBox")
button:setText("Reset")
check_equal(button:getText(), "Reset", "setText of AbstractButton on a Button")
made.label:setText("Level")
check_equal(made.label:getText(), "Level", "setText of Label")
check_equal(made.label:getHorizontalAlignment(), ui.ALIGN_HORIZONTAL_LEFT, "a label's alignment")
check_equal(button:getHorizontalAlignment(), ui.ALIGN_HORIZONTAL_CENTER, "the look centres a button")
check_equal(type(ui.HORIZONTAL_ALIGNMENT), "userdata", "HORIZONTAL_ALIGNMENT")
check_equal(type(ui.VERTICAL_ALIGNMENT), "userdata", "VERTICAL_ALIGNMENT")

-- A click through the model: one action with the model's command, after the button's changes.
local log = {}
function onAction(event)
  log[#log + 1] = "action " .. tostring(event:getActionCommand())
end
button:addActionListener(document:createAction("onAction"))
local model = button:getModel()
check_equal(swig_type(model), "ui::ButtonModel *", "the model")
model:setActionCommand("reset")
model:setArmed(true)
model:setPressed(true)
model:setPressed(false)
model:setArmed(false)
check_equal(#log, 1, "one action")
check_equal(log[1], "action reset", "its command")
check_equal(button:getActionCommand(), "reset", "the command through the button")

-- A toggle button's selection and margin.
local toggle = made["toggle-button"]
toggle:setSelected(true)
check(toggle:isSelected(), "selected")
toggle:setMargin(ui.Insets(1, 2, 3, 4))
check(toggle:getMargin() == ui.Insets(1, 2, 3, 4), "the margin")
check_equal(toggle:getInsets().left, 3, "the button border adds one")

-- Constructors of the family; none for the abstract button.
for _, name in ipairs({ "Label", "Button", "ToggleButton", "CheckBox" }) do
  local widget = ui[name]("made")
  check_equal(swig_type(widget), "ui::" .. name .. " *", name)
  check_equal(widget:getText(), "made", name .. " text")
  check_equal(widget:getRefCount(), 1, name .. ": the wrapper's reference")
end
for _, name in ipairs({ "ButtonModel", "LabelUi", "ButtonUi", "CheckBoxUi", "ButtonBorder" }) do
  check_equal(swig_type(ui[name]()), "ui::" .. name .. " *", name)
end
check(not pcall(ui.AbstractButton), "AbstractButton has no constructor")
local own = ui.Button()
own:setUi(ui.CheckBoxUi())
check_equal(own:getHorizontalAlignment(), ui.ALIGN_HORIZONTAL_CENTER, "a look set by a script")
own:setBorder(ui.ButtonBorder())
check_equal(own:getInsets().top, 4, "a border set by a script")

-- The looks' own helpers stay inside.
local look = ui.ButtonUi()
for _, name in ipairs({ "getFaceColor", "getTextColor", "getStateIcon", "paintFace", "paintLabel",
                        "textColorOf", "stateIconOf", "configureLabelContent" }) do
  check_equal(look[name], nil, "ButtonUi." .. name)
end
check_equal(ui.LabelUi().layout, nil, "LabelUi.layout")

-- Casts.
local component = made["check-box"]
check_equal(swig_type(ui.castToLabel(made.label)), "ui::Label *", "castToLabel")
check_equal(ui.castToLabel(button), nil, "castToLabel of a button")
check_equal(swig_type(ui.castToAbstractButton(component)), "ui::AbstractButton *", "castToAbstractButton")
check_equal(swig_type(ui.castToButton(button)), "ui::Button *", "castToButton")
check_equal(ui.castToButton(toggle), nil, "castToButton of a toggle button")
check_equal(swig_type(ui.castToToggleButton(component)), "ui::ToggleButton *", "castToToggleButton of a check box")
check_equal(swig_type(ui.castToCheckBox(component)), "ui::CheckBox *", "castToCheckBox")
check_equal(ui.castToCheckBox(toggle), nil, "castToCheckBox of a toggle button")
check_equal(ui.castToButton(nil), nil, "castToButton of nil")
check(ui.castToAbstractButton(component) == component, "a cast wraps the same object")

-- A label over a graphics would keep it past its lease: scripts make those labels without one.
check_equal(ui.ButtonLabel(nil):getGraphics(), nil, "a button label without graphics")
check_equal(ui.ConstButtonLabel(nil):getGraphics(), nil, "a const button label without graphics")
local g = panel:getGraphics()
check(g ~= nil, "the panel's graphics")
check_error(function() ui.ButtonLabel(g) end,
  line_above() .. "Error in new_ButtonLabel (arg 1), a graphics is lent to the script only for one call and cannot "
  .. "be kept by a label")
check_error(function() ui.ConstButtonLabel(g) end,
  line_above() .. "Error in new_ConstButtonLabel (arg 1), a graphics is lent to the script only for one call and "
  .. "cannot be kept by a label")
