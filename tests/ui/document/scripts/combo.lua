-- Combo boxes from scripts: the box, its model and selection, and the look's sizes.

local box = document:createComponent("c", "combo-box")
check_equal(swig_type(box), "ui::ComboBox *", "made by its tag")
check_equal(box:getItemCount(), 0, "an empty model")
check_equal(box:getSelectedIndex(), 4294967295, "no selection")
check_equal(box:getMaximumRowCount(), 10, "ten rows")
check(not box:isPopupVisible(), "closed")

-- Items are kept by the model once their wrappers are gone.
box:addItem(ui.String("low"))
box:addItem(ui.String("high"))
box:insertItemAt(ui.String("mid"), 1)
collectgarbage()
collectgarbage()
check_equal(box:getItemCount(), 3, "three items")
check_equal(box:getItemAt(1):toString(), "mid", "inserted in place")
check_equal(box:getSelectedObjectCount(), 0, "nothing selected yet")

box:setSelectedIndex(2)
check_equal(box:getSelectedItem():toString(), "high", "selected by index")
check_equal(box:getSelectedObject():toString(), "high", "the item selectable's view")
box:setSelectedItem(box:getItemAt(0))
check_equal(box:getSelectedIndex(), 0, "selected by item")
box:setSelectedIndex(7)
check_equal(box:getSelectedIndex(), 0, "an index out of range changes nothing")
box:removeItemAt(0)
check_equal(box:getSelectedIndex(), 4294967295, "the selected item removed")
check_equal(box:getItemCount(), 2, "two left")

-- A model of the script's own.
local model = ui.ComboBoxModel()
model:addElement(ui.String("a"))
model:addElement(ui.String("b"))
model:setSelectedItem(model:getElementAt(1))
box:setModel(model)
check_equal(box:getSelectedIndex(), 1, "the model's selection")
check_equal(model:getIndexOf(ui.String("b")), 0, "an item not held is index 0")
model:removeAllElements()
check_equal(box:getItemCount(), 0, "emptied through the model")
box:showPopup()
check(not box:isPopupVisible(), "an empty box opens nothing")

box:setActionCommand("choose")
check_equal(box:getActionCommand(), "choose", "the action command")
check(not box:selectWithKeyChar(97), "no key selection manager")
check_equal(swig_type(box:getUi()), "ui::ComponentUi *", "the look")
local look = ui.ComboBoxUi()
check(not look:isFocusTraversable(box), "the look takes no focus")
check(not pcall(function() box:setSelectedIndex(-1) end), "a negative index")

-- The popup of a box of the script's own: closed, over the box's items.
local other = ui.ComboBox()
other:addItem(ui.String("x"))
local popup = ui.BasicComboPopup(other)
check(not popup:isVisible(), "a new popup is closed")
check(not popup:isFocusTraversable(), "the popup takes no focus")
check_equal(popup:getList():getModel():getSize(), 1, "the list shows the box's items")
popup:uninstallingUi()
check_equal(popup:getList():getModel(), nil, "let go of the box")
popup = nil
other = nil
collectgarbage()
collectgarbage()
