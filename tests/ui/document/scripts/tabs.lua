-- Tabbed panes from scripts: constants and arrays, tabs with titles, selection,
-- the look's cells, the layout, casts, and the members scripts see.

local constants = {
  TAB_LAYOUT_SCROLL = 0, TAB_LAYOUT_WRAP = 1, TAB_LAYOUT__count = 2,
  TAB_PLACEMENT_BOTTOM = 0, TAB_PLACEMENT_LEFT = 1, TAB_PLACEMENT_RIGHT = 2, TAB_PLACEMENT_TOP = 3,
  TAB_PLACEMENT__count = 4,
}
for name, value in pairs(constants) do
  check_equal(ui[name], value, name)
end
for _, name in ipairs({ "TAB_LAYOUT", "TAB_PLACEMENT" }) do
  check_equal(type(ui[name]), "userdata", name)
end
ui.TAB_LAYOUT = ui.TAB_LAYOUT
check(not pcall(function() ui.TAB_PLACEMENT = ui.TAB_LAYOUT end), "an array of another type")

-- Tabs: the first one added is selected and the only one shown.
local pane = ui.TabbedPane()
local first = ui.Panel()
first:setName("first")
local second = ui.Panel()
pane:add(first)
pane:add(second, "Two")
check_equal(pane:getTabCount(), 2, "two tabs")
check_equal(pane:getSelectedIndex(), 0, "the first selected")
check_equal(pane:getTitleAt(0), "first", "the child's name for a tab without title")
check_equal(pane:indexOfTab("Two"), 1, "found by title")
check_equal(pane:indexOfTab(second), 1, "found by component")
check(first:isVisible() and not second:isVisible(), "only the selected child shows")

-- Selecting shows the selected tab's child only.
pane:setSelectedIndex(1)
check(second:isVisible() and not first:isVisible(), "the second shown")
pane:setSelectedComponent(first)
check(pane:getSelectedComponent() == first, "the selected component")
pane:setTabPlacement(ui.TAB_PLACEMENT_BOTTOM)
check_equal(pane:getTabPlacement(), ui.TAB_PLACEMENT_BOTTOM, "the placement")
check_equal(pane:getTabRunCount(), 1, "one run")

-- Cells of 50 x 15 along the top; the layout gives the rest to the children.
check_equal(pane:getBoundsAt(1), ui.Rectangle(50, 0, 50, 15), "the second cell")
check_equal(pane:indexAtLocation(75, 5), 1, "the tab under a point")
check_equal(ui.TabbedPaneUi():getTabBounds(pane, 2), ui.Rectangle(100, 0, 50, 15), "the look's cell")
pane:setBounds(0, 0, 120, 60)
pane:getLayout():layoutContainer(pane)
check_equal(second:getBounds(), ui.Rectangle(0, 15, 120, 45), "below the row")

-- The model can be taken away: nothing is selected then.
local model = pane:getModel()
check_equal(swig_type(model), "ui::SingleSelectionModel *", "the model's type")
pane:setModel(nil)
check_equal(pane:getSelectedIndex(), -1, "no model, no selection")
pane:setModel(model)
check_equal(pane:getSelectedIndex(), 0, "the model back")
pane:remove(0)
check_equal(pane:getTabCount(), 1, "a tab removed")
check_equal(pane:getSelectedIndex(), -1, "the selected first tab removed")

-- Casts and types.
check_equal(swig_type(document:createComponent("tp", "tabbed-pane")), "ui::TabbedPane *", "typed by its tag")
check_equal(ui.castToTabbedPane(first), nil, "castToTabbedPane of a panel")
check_equal(ui.castToTabbedPane(nil), nil, "castToTabbedPane of nil")
check_equal(swig_type(ui.castToTabbedPaneLayout(pane:getLayout())), "ui::TabbedPaneLayout *", "castToTabbedPaneLayout")
check_equal(ui.castToTabbedPaneLayout(ui.Panel():getLayout()), nil, "castToTabbedPaneLayout of another layout")
check_equal(swig_type(ui.TabbedPaneLayout()), "ui::TabbedPaneLayout *", "a layout")
check(not pcall(ui.SingleSelectionModel), "models are made by panes only")
local ok, method = pcall(function() return pane.fireStateChanged end)
check(not ok or method == nil, "no fireStateChanged for scripts")
check(not pcall(function() return ui.TabbedPaneUi_TAB_WIDTH + 0 end), "no cell constants for scripts")
