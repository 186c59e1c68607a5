-- Scroll bars, viewports and scroll panes from scripts: constants and arrays, constructors and
-- their shorter forms, the bars and the viewport in step, casts and shared models.

local constants = {
  SCROLL_BAR_POLICY_ALWAYS = 0, SCROLL_BAR_POLICY_AS_NEEDED = 1, SCROLL_BAR_POLICY_NEVER = 2,
  SCROLL_BAR_POLICY__count = 3,
  SCROLL_PANE_CORNER_TOP_LEFT = 0, SCROLL_PANE_CORNER_TOP_RIGHT = 1, SCROLL_PANE_CORNER_BOTTOM_RIGHT = 2,
  SCROLL_PANE_CORNER_BOTTOM_LEFT = 3, SCROLL_PANE_CORNER__count = 4,
  SCROLL_PANE_LAYOUT_LOCATION_CENTER = 0, SCROLL_PANE_LAYOUT_LOCATION_EAST = 1, SCROLL_PANE_LAYOUT_LOCATION_NORTH = 2,
  SCROLL_PANE_LAYOUT_LOCATION_NORTH_EAST = 3, SCROLL_PANE_LAYOUT_LOCATION_NORTH_WEST = 4,
  SCROLL_PANE_LAYOUT_LOCATION_SOUTH = 5, SCROLL_PANE_LAYOUT_LOCATION_SOUTH_EAST = 6,
  SCROLL_PANE_LAYOUT_LOCATION_SOUTH_WEST = 7, SCROLL_PANE_LAYOUT_LOCATION_WEST = 8,
  SCROLL_PANE_LAYOUT_LOCATION__count = 9,
  SCROLL_DIRECTION_DOWN = 0, SCROLL_DIRECTION_UP = 1, SCROLL_DIRECTION__count = 2,
}
for name, value in pairs(constants) do
  check_equal(ui[name], value, name)
end
for _, name in ipairs({ "SCROLL_BAR_POLICY", "SCROLL_PANE_CORNER", "SCROLL_PANE_LAYOUT_LOCATION", "SCROLL_DIRECTION" }) do
  check_equal(type(ui[name]), "userdata", name)
end
ui.SCROLL_BAR_POLICY = ui.SCROLL_BAR_POLICY
check(not pcall(function() ui.SCROLL_PANE_CORNER = ui.SCROLL_DIRECTION end), "an array of another type")

-- A scroll bar: the shorter forms default to vertical, 0, 10, 0, 100.
local bar = ui.ScrollBar()
check_equal(bar:getOrientation(), ui.ORIENT_VERTICAL, "orientation")
check_equal(bar:getVisibleAmount(), 10, "extent")
check_equal(bar:getMaximum(), 100, "maximum")
local wide = ui.ScrollBar(ui.ORIENT_HORIZONTAL, 5)
check_equal(wide:getOrientation(), ui.ORIENT_HORIZONTAL, "a horizontal bar")
check_equal(wide:getValue(), 5, "its value")
bar:setValues(95, 10, 0, 100)
check_equal(bar:getValue(), 90, "clamped by the model")
check_equal(bar:getUnitIncrement(ui.SCROLL_DIRECTION_UP), -1, "unit increment up")
check_equal(bar:getBlockIncrement(), 5, "block increment")
check_equal(bar:getBlockIncrement(ui.SCROLL_DIRECTION_DOWN), 5, "block increment down")
bar:setValueAdjusting(true)
check(bar:isValueAdjusting(), "adjusting")
-- The bases answer: a bar is an adjustable and a component, and not a change listener.
bar:setBounds(0, 0, 12, 200)
check_equal(bar:getHeight(), 200, "a component's method")
local ok, method = pcall(function() return bar.stateChanged end)
check(not ok or method == nil, "no stateChanged for scripts")

-- A model shared by two bars lives while a script or a bar holds it.
local model = bar:getModel()
check_equal(swig_type(model), "ui::BoundedRangeModel *", "the model's type")
wide:setModel(model)
bar = nil
collectgarbage()
collectgarbage()
check_equal(wide:getValue(), 90, "the shared model")
check(wide:getModel() == model, "the same model")
check(not pcall(ui.BoundedRangeModel), "models are made by bars only")

-- A scroll pane: a plain component added becomes the view.
local pane = ui.ScrollPane()
check_equal(pane:getVerticalScrollBarPolicy(), ui.SCROLL_BAR_POLICY_AS_NEEDED, "policy")
local view = ui.Panel()
view:setPreferredSize(ui.Dimension(300, 400))
pane:add(view)
local viewport = pane:getViewport()
check_equal(swig_type(viewport), "ui::Viewport *", "the viewport")
check(viewport:getView() == view, "the view")
pane:setBounds(0, 0, 200, 100)
pane:getLayout():layoutContainer(pane)
viewport:getLayout():layoutContainer(viewport)
local vertical = pane:getVerticalScrollBar()
check_equal(vertical:getMaximum(), 400, "the bar's range follows the view")
check_equal(vertical:getVisibleAmount(), 88, "and its window the viewport")
vertical:setValue(120)
check_equal(viewport:getViewPosition():getY(), 120, "the view follows the bar")
viewport:scrollRectToVisible(ui.Rectangle(10, 200, 10, 10))
check_equal(vertical:getValue(), 200, "the bar follows the view")
check_equal(pane:getHorizontalScrollBar():getValue(), 10, "both bars")
check_equal(viewport:getViewRect(), ui.Rectangle(10, 200, 188, 88), "the view rectangle")

-- Parts, policies and corners.
pane:setVerticalScrollBarPolicy(ui.SCROLL_BAR_POLICY_NEVER)
check_equal(pane:getVerticalScrollBarPolicy(), ui.SCROLL_BAR_POLICY_NEVER, "a new policy")
local corner = ui.Panel()
pane:setCorner(ui.SCROLL_PANE_CORNER_TOP_LEFT, corner)
check(pane:getCorner(ui.SCROLL_PANE_CORNER_TOP_LEFT) == corner, "a corner")
pane:setCorner(9, ui.Panel())
check_equal(pane:getCorner(9), nil, "no corner 9")
pane:setColumnHeaderView(ui.Panel())
check_equal(swig_type(pane:getColumnHeader()), "ui::Viewport *", "a column header")
pane:setRowHeader(ui.Viewport(ui.Panel()))
check(pane:getRowHeader():getView() ~= nil, "a row header with its view")
check(pane:isValidateRoot(), "a validate root")
pane:remove(0)
pane:setHorizontalScrollBar(nil)
check_equal(pane:getHorizontalScrollBar(), nil, "no horizontal bar")

-- Casts and types.
local created = document:createComponent("sp", "scroll-pane")
check_equal(swig_type(created), "ui::ScrollPane *", "typed by its tag")
check_equal(swig_type(document:createComponent("vp", "viewport")), "ui::Viewport *", "a viewport by its tag")
check_equal(swig_type(ui.castToScrollPane(pane:getViewport():getParent())), "ui::ScrollPane *", "castToScrollPane")
check_equal(ui.castToScrollPane(view), nil, "castToScrollPane of a panel")
check_equal(swig_type(ui.castToViewport(view:getParent())), "ui::Viewport *", "castToViewport")
check_equal(ui.castToViewport(pane), nil, "castToViewport of a scroll pane")
check_equal(ui.castToViewport(nil), nil, "castToViewport of nil")
check_equal(swig_type(ui.castToScrollPaneLayout(pane:getLayout())), "ui::ScrollPaneLayout *", "castToScrollPaneLayout")
check_equal(swig_type(ui.castToViewportLayout(viewport:getLayout())), "ui::ViewportLayout *", "castToViewportLayout")
check_equal(ui.castToViewportLayout(pane:getLayout()), nil, "castToViewportLayout of a scroll pane layout")

-- The layouts and looks have constructors; the scroll bar's look is not the scripts'.
local layout = ui.ScrollPaneLayout()
layout:addLayoutComponent(ui.Panel(), nil)
check_equal(swig_type(ui.ViewportLayout()), "ui::ViewportLayout *", "a viewport layout")
check_equal(swig_type(ui.ViewportUi()), "ui::ViewportUi *", "a viewport look")
check_equal(swig_type(ui.ScrollPaneUi()), "ui::ScrollPaneUi *", "a scroll pane look")
check_equal(ui.ScrollBarUi, nil, "no scroll bar look")

-- A view taken away leaves an empty viewport.
viewport:setView(nil)
check_equal(viewport:getView(), nil, "no view")
check_equal(vertical:getMaximum(), 0, "nothing to scroll")
