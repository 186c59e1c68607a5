-- Menu items and popup menus from scripts: made by tag and by constructor, casts, the popup's
-- children and selection, the accelerator, and a popup shown over the panel's content.

local item = document:createComponent("mi", "menu-item")
check_equal(swig_type(item), "ui::MenuItem *", "a menu item by tag")
local popup = document:createComponent("pm", "popup-menu")
check_equal(swig_type(popup), "ui::PopupMenu *", "a popup menu by tag")
check_equal(swig_type(ui.castToMenuItem(item)), "ui::MenuItem *", "castToMenuItem of an item")
check_equal(ui.castToMenuItem(popup), nil, "castToMenuItem of a popup")
check_equal(swig_type(ui.castToPopupMenu(popup)), "ui::PopupMenu *", "castToPopupMenu of a popup")
check_equal(ui.castToPopupMenu(item), nil, "castToPopupMenu of an item")
check_equal(ui.castToPopupMenu(nil), nil, "castToPopupMenu of nil")
check_equal(item:getText(), nil, "a tag's item has no text")

-- Items by text and by object; separators are children but no sub-elements.
local first = popup:add("First")
check_equal(swig_type(first), "ui::MenuItem *", "add by text")
check_equal(first:getText(), "First", "its text")
popup:addSeparator()
check(swig_equals(popup:add(item), item), "add answers the item")
check_equal(popup:getComponentCount(), 3, "three children")
check_equal(popup:getSubElementCount(), 2, "two sub-elements")
check(swig_equals(popup:getSubElement(1):getComponent(), item), "the second sub-element")
check_equal(popup:getComponentIndex(item), 2, "the item's index")
check_equal(popup:getComponentIndex(ui.Panel()), -1, "a stranger's index")
local third = ui.MenuItem("Third")
popup:insert(third, 0)
check_equal(popup:getComponentIndex(third), 0, "inserted first")
popup:setSelected(item)
check_equal(swig_type(popup:getSelectionModel()), "ui::SingleSelectionModel *", "the selection model")
check(not pcall(ui.SingleSelectionModel), "selection models are made by their owners")
check_equal(popup:getMargin(), ui.Insets(0, 0, 0, 0), "no margin")
check_equal(popup:getLabel(), nil, "no label")
popup:setLabel("Menu")
check_equal(ui.PopupMenu("Named"):getLabel(), "Named", "a label by constructor")
popup:setBorderPainted(true)
check(popup:isBorderPainted(), "border painted")

-- The accelerator is kept, not matched.
check_equal(item:getAccelerator():getKeyCode(), 255, "no key")
item:setAccelerator(ui.KeyStroke(ui.KeyEvent_KEY_S, "s", ui.EVENT_MODIFIER_CONTROL))
check_equal(item:getAccelerator(), ui.KeyStroke(ui.KeyEvent_KEY_S, "s", ui.EVENT_MODIFIER_CONTROL), "the accelerator")

-- Shown over the content: in the popup layer, the whole selected path; closing hides it.
local invoker = ui.Panel()
invoker:setBounds(10, 10, 50, 20)
local rootPane = panel:getRootPane()
if rootPane == nil then
  rootPane = ui.RootPane()
  rootPane:setBounds(0, 0, 300, 200)
  panel:add(rootPane)
end
rootPane:getContentPane():add(invoker)
popup:show(invoker, 0, 20)
check(swig_equals(popup:getInvoker(), invoker), "the invoker")
check(popup:isVisible(), "shown")
local manager = panel:getGlobal():getMenuSelectionManager()
check(manager:isComponentPartOfCurrentMenu(item), "the item is part of the open menu")
manager:clearSelectedPath()
check(not popup:isVisible(), "closed")
check(not manager:isComponentPartOfCurrentMenu(item), "nothing is open")

-- The item's own methods only: the firing functions stay inside.
check_equal(item.fireMenuKeyPressed, nil, "no firing functions")
check_equal(item.createMenuKeyEvent, nil, "no event builders")
