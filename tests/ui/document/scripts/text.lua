-- Text fields from scripts: constructors, the text component's members, the field's own, the
-- look, the cast, and what scripts do not see.

local field = ui.TextField("level", 12)
check_equal(swig_type(field), "ui::TextField *", "a field")
check_equal(field:getText(), "level", "the text")
check_equal(field:getColumnCount(), 12, "the columns")
check_equal(ui.TextField("x"):getColumnCount(), 10, "ten columns by default")
check_equal(ui.TextField():getText(), "", "empty by default")
check(not pcall(ui.TextComponent), "text components are made as fields only")

-- Caret and selection.
field:setCaretPosition(2)
check_equal(field:getCaretPosition(), 2, "the caret")
field:moveCaretPosition(4)
check(field:hasSelection(), "a selection")
check_equal(field:getSelectionStart(), 2, "its start")
check_equal(field:getSelectionEnd(), 4, "its end")
check_equal(field:getSelectedText(), "ve", "the selected text")
field:select(1, 3)
check_equal(field:getSelectedText(), "ev", "select")
field:setSelectionStart(0)
field:setSelectionEnd(5)
check_equal(field:getSelectedText(), "level", "both ends")
field:selectAll()
check_equal(field:getSelectionEnd(), 5, "select all")
field:setCaretColor(ui.Color(1, 0, 0, 1))
check(field:getCaretColor() == ui.Color(1, 0, 0, 1), "the caret colour")

-- The clipboard commands.
field:select(0, 3)
field:copy()
check_equal(ui.Clipboard.getText(), "lev", "copied")
field:cut()
check_equal(field:getText(), "el", "cut")
field:setCaretPosition(2)
field:paste()
check_equal(field:getText(), "ellev", "pasted")
field:setText(nil)
check_equal(field:getText(), "", "nil is empty")

-- The field's own members.
function onEnter(event) end
local action = document:createAction("onEnter")
field:addActionListener(action)
check(field:isActionListener(action), "a listener")
field:removeActionListener(action)
check(not field:isActionListener(action), "removed")
field:setEchoChar("*")
check_equal(field:getEchoChar(), "*", "the echo character")
check(field:isEchoCharSet(), "echo set")
field:setHorizontalAlignment(ui.ALIGN_HORIZONTAL_RIGHT)
check_equal(field:getHorizontalAlignment(), ui.ALIGN_HORIZONTAL_RIGHT, "the alignment")
field:setBounds(0, 0, 100, 20)
field:setScrollOffset(50)
check_equal(field:getScrollOffset(), 0, "nothing to scroll")
field:setColumnCount(4)
check_equal(field:getColumnWidth(), 0, "no graphics outside a panel")

-- The look.
local look = ui.TextFieldUi()
check_equal(swig_type(field:getUi()), "ui::ComponentUi *", "the field's look")
check(look:getPaddingSize() == ui.Dimension(2, 0), "the padding")
check_equal(look:getModelPosition(field, 30), 0, "no graphics, no position")
check_equal(type(look:getViewPosition(field, 1)), "number", "a view position")
check(look:getMaximumSize(field) == ui.Dimension(1000000, 1000000), "the largest size")

-- The cast and the type made by its tag.
check_equal(swig_type(document:createComponent("tf", "text-field")), "ui::TextField *", "typed by its tag")
check_equal(ui.castToTextField(ui.Panel()), nil, "castToTextField of a panel")
check_equal(ui.castToTextField(nil), nil, "castToTextField of nil")
local plain = ui.TextField("cast")
panel:add(plain)
check_equal(ui.castToTextField(panel:getComponent(panel:getComponentCount() - 1)):getText(), "cast", "cast back")
for _, name in ipairs({ "actionPerformed", "postActionEvent", "getEditMenu", "processKeyEvent" }) do
  local ok, member = pcall(function() return field[name] end)
  check(not ok or member == nil, "no " .. name .. " for scripts")
end
