-- Every down-cast against one object of each class: the object itself as the class when the
-- object is of that class or derives from it, nil otherwise and for nil.

-- One object per class, and the casts that answer it.
local components = {
  { ui.Panel, { "castToContainer", "castToPanel" } },
  { function() return ui.Separator(ui.ORIENT_HORIZONTAL) end, {} },
  { ui.Label, { "castToLabel" } },
  { ui.Button, { "castToAbstractButton", "castToButton" } },
  { ui.ToggleButton, { "castToAbstractButton", "castToToggleButton" } },
  { ui.CheckBox, { "castToAbstractButton", "castToToggleButton", "castToCheckBox" } },
  { ui.MenuItem, { "castToAbstractButton", "castToMenuItem" } },
  { ui.Dial, { "castToDial" } },
  { ui.TextField, { "castToTextField" } },
  { ui.PopupMenu, { "castToContainer", "castToPopupMenu" } },
  { ui.ScrollPane, { "castToContainer", "castToScrollPane" } },
  { ui.Viewport, { "castToContainer", "castToViewport" } },
  { ui.TabbedPane, { "castToContainer", "castToTabbedPane" } },
  { ui.RootPane, { "castToContainer" } },
  { ui.Window, { "castToContainer", "castToWindow" } },
  { ui.Frame, { "castToContainer", "castToWindow", "castToFrame" } },
  { ui.Dialog, { "castToContainer", "castToWindow", "castToDialog" } },
}
local layouts = {
  { ui.AbsoluteLayout, { "castToAbsoluteLayout" } },
  { ui.BorderLayout, { "castToBorderLayout" } },
  { ui.BoxLayout, { "castToBoxLayout" } },
  { ui.CardLayout, { "castToCardLayout" } },
  { ui.FlowLayout, { "castToFlowLayout" } },
  { ui.GridLayout, { "castToGridLayout" } },
  { ui.RootLayout, { "castToRootLayout" } },
  { ui.ScrollPaneLayout, { "castToScrollPaneLayout" } },
  { ui.TabbedPaneLayout, { "castToTabbedPaneLayout" } },
  { ui.ViewportLayout, { "castToViewportLayout" } },
}

-- The casts of each argument type. Every bound "castTo" function needs a sample here: a branch
-- that binds a cast adds the objects it answers.
local function casts_of(samples)
  local names = {}
  for _, sample in ipairs(samples) do
    for _, cast in ipairs(sample[2]) do names[cast] = true end
  end
  return names
end
local function length_of(t) local n = 0 for _ in pairs(t) do n = n + 1 end return n end
local component_casts, layout_casts = casts_of(components), casts_of(layouts)
local bound = 0
for name, value in pairs(ui) do
  if name:find("^castTo") then
    bound = bound + 1
    check(component_casts[name] or layout_casts[name], name .. " has no sample here")
    check_equal(type(value), "function", name)
  end
end
check_equal(bound, length_of(component_casts) + length_of(layout_casts), "bound casts")

local function run(samples, casts, named)
  for i, sample in ipairs(samples) do
    local object = sample[1]()
    if named then object:setName("sample " .. i) end
    local answers = {}
    for _, cast in ipairs(sample[2]) do answers[cast] = true end
    for cast in pairs(casts) do
      local result = ui[cast](object)
      local what = cast .. " of sample " .. i .. " (" .. swig_type(object) .. ")"
      if answers[cast] then
        check_equal(swig_type(result), "ui::" .. cast:sub(7) .. " *", what)
        if named then check_equal(result:getName(), "sample " .. i, what) end
      else
        check_equal(result, nil, what)
      end
    end
  end
  for cast in pairs(casts) do
    check_equal(ui[cast](nil), nil, cast .. " of nil")
  end
end
run(components, component_casts, true)
run(layouts, layout_casts, false)
