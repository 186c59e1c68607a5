-- Names of the ui module: constants, enumeration arrays, read-only values, static functions and
-- casts.

check_equal(type(ui), "table", "ui")
local constants = {
  ORIENT_HORIZONTAL = 0, ORIENT_VERTICAL = 1, ORIENT__count = 2,
  AXIS_X = 0, AXIS_Y = 1, NATIVE_PEER_TYPE_NSVIEW = 2, NATIVE_PEER_TYPE__count = 3,
  FOCUS_EVENT_TYPE_GAINED = 8, FOCUS_EVENT_TYPE_LOST = 9,
  MOUSE_EVENT_TYPE_CLICKED = 19, MOUSE_EVENT_TYPE_DRAGGED = 20, MOUSE_EVENT_TYPE_PRESSED = 24,
  MOUSE_EVENT_TYPE_WHEEL = 26, MOUSE_EVENT_TYPE__count = 8,
  MOUSE_EVENT__first = 19, MOUSE_EVENT__last = 26, WINDOW_EVENT__last = 37,
  ACTION_EVENT = 1, CHANGE_EVENT = 3, LIST_SELECTION_EVENT = 15, PROPERTY_CHANGE_EVENT = 27,
  EVENT_MODIFIER_SHIFT = 64, FONT_STYLE_UNDERLINE = 4, FONT_STYLE__count = 4,
  BLEND_FACTOR_ZERO = 3, EASING_BACK_IN = 0, EASING_LINEAR = 18, EASING_QUAD_OUT = 22, EASING__count = 23,
  TRANSITION_TYPE_LOCATION = 1, BORDER_LAYOUT_LOCATION_WEST = 4, FOCUS_TRAVERSAL_DIRECTION_FORWARD = 1,
  ALIGN_HORIZONTAL_RIGHT = 2, MOUSE_BUTTON3 = 3,
  ALIGN_VERTICAL_BOTTOM = 0, ALIGN_VERTICAL_CENTER = 1, ALIGN_VERTICAL_TOP = 2, ALIGN_VERTICAL__count = 3,
}
for name, value in pairs(constants) do
  check_equal(ui[name], value, name)
end

-- Each enumeration is also an array of its values, a wrapped pointer that takes a copy of an
-- array of its own type.
for _, name in ipairs({ "AXIS", "ORIENTATION", "EASING", "FOCUS_EVENT_TYPE", "MOUSE_EVENT_TYPE",
                        "NATIVE_PEER_TYPE", "FONT_STYLE", "TRANSITION_TYPE", "VERTICAL_ALIGNMENT" }) do
  check_equal(type(ui[name]), "userdata", name)
end
ui.EASING = ui.EASING
check_equal(type(ui.COLOR_MODEL_STORAGE_SIZE), "userdata", "COLOR_MODEL_STORAGE_SIZE")
ui.COLOR_MODEL_STORAGE_SIZE = ui.COLOR_MODEL_STORAGE_SIZE
check(not pcall(function() ui.COLOR_MODEL_STORAGE_SIZE = ui.AXIS end), "an array of another type")
check_error(function() ui.EASING = ui.AXIS end,
  line_above() .. "Error in EASING_set (arg 1), expected 'ui::Easing *|enum ui::Easing *' got 'ui::Axis *|enum ui::Axis *'")

-- Read-only values.
check_equal(ui.Dimension_MAX_WIDTH, 1000000, "Dimension_MAX_WIDTH")
check_equal(ui.Dimension.MAX_HEIGHT, 1000000, "Dimension.MAX_HEIGHT")
check_error(function() ui.Dimension_MAX_WIDTH = 1 end, here() .. "This variable is immutable")

-- A static method under both names is one function (SWIG makes two closures).
check_equal(type(ui.Timer_create), "function", "Timer_create")
check_equal(type(ui.Timer.create), "function", "Timer.create")
check(ui.Timer_create == ui.Timer.create, "Timer_create is Timer.create")
check(ui.VideoTimer_create == ui.VideoTimer.create, "VideoTimer_create is VideoTimer.create")
-- A timer made by a script belongs to its wrapper; one without a task runs nothing.
local idle = ui.Timer_create(nil, 0, 1, true)
check_equal(swig_type(idle), "ui::Timer *", "a timer without a task")
idle:cancel()
idle = nil
collectgarbage()

-- Classes without a constructor cannot be called.
check(not pcall(ui.Component), "Component has no constructor")
check(not pcall(ui.Timer), "Timer has no constructor")
check(not pcall(ui.Graphics), "Graphics has no constructor")

-- Casts answer the object as the class, or nil.
local panel = document:createComponent("p", "panel")
local separator = document:createComponent("s", "separator")
check_equal(swig_type(ui.castToPanel(panel)), "ui::Panel *", "castToPanel of a panel")
check_equal(ui.castToPanel(separator), nil, "castToPanel of a separator")
check_equal(ui.castToContainer(separator), nil, "castToContainer of a separator")
check_equal(swig_type(ui.castToContainer(panel)), "ui::Container *", "castToContainer of a panel")
check_equal(ui.castToPanel(nil), nil, "castToPanel of nil")
panel:setLayout(ui.BorderLayout())
check_equal(swig_type(ui.castToBorderLayout(panel:getLayout())), "ui::BorderLayout *", "castToBorderLayout")
check_equal(ui.castToFlowLayout(panel:getLayout()), nil, "castToFlowLayout of a border layout")

-- Value classes compare by value.
check(ui.Dimension(2, 3) == ui.Dimension(2, 3), "equal dimensions")
check(ui.Rectangle(1, 2, 3, 4) ~= ui.Rectangle(1, 2, 3, 5), "different rectangles")
check(ui.Insets(1, 2, 3, 4) == ui.Insets(1, 2, 3, 4), "equal insets")
local point = ui.Point(1, 2)
point.x = 7
check_equal(point:getX(), 7, "a field assigned")

-- Scripts may add their own fields to the module table, never to an object.
ui.mine = 1
check_equal(ui.mine, 1, "a field of the module")
check_error(function() panel.mine = 1 end,
  line_above() .. "Assignment not possible. No setter/member with this name. For custom assignments implement __setitem method.")

-- Key codes: read-only, in the module and in the class table.
check_equal(ui.KeyEvent_KEY_TAB, 48, "KeyEvent_KEY_TAB")
check_equal(ui.KeyEvent.KEY_TAB, 48, "KeyEvent.KEY_TAB")
check_equal(ui.KeyEvent_CHAR_UNDEFINED, 255, "KeyEvent_CHAR_UNDEFINED")
check_error(function() ui.KeyEvent_KEY_TAB = 1 end, here() .. "This variable is immutable")
check_equal(ui.ComponentSearch_NAMESPACE_SEPARATOR, ".", "ComponentSearch_NAMESPACE_SEPARATOR")

-- Classes of each layer, with inherited methods through their bases.
for _, name in ipairs({ "Object", "Component", "Container", "Panel", "Separator", "Filler", "SpinnerIcon",
                        "Color", "Gradient", "Font", "BufferedImage", "ColorSpace", "Raster", "Timer", "VideoTimer",
                        "Lock", "RecursiveLock", "AutoLock", "BorderLayout", "FlowLayout", "GridLayout", "BoxLayout",
                        "CardLayout", "AbsoluteLayout", "RootLayout", "RootPane", "LayeredPane", "MenuSelectionManager",
                        "ToolTipManager", "ToolTip", "ToolTipUi", "KeyboardFocusManager", "EventDispatcher", "RepaintManager", "AbstractAction",
                        "String", "Integer", "Transition", "TransitionManager", "Document", "NativePanel",
                        "MouseEvent", "FocusEvent", "ActionEvent", "KeyStroke", "EmptyBorder", "LineBorder" }) do
  check(ui[name] ~= nil, "class " .. name)
end
-- A component makes a tip that describes it; the tip is a component of its own.
local described = ui.Panel()
described:setToolTipText("Level")
local tip = described:createToolTip()
check_equal(swig_type(tip), "ui::ToolTip *", "createToolTip")
check_equal(tip:getTipText(), "Level", "the tip's text")
check(tip:getComponent() == described, "the tip's component")
check_equal(tip:isOpaque(), false, "a tip is transparent")
tip:setTipText(nil)
check_equal(tip:getTipText(), nil, "a tip without text")
check_equal(swig_type(tip:getUi()), "ui::ComponentUi *", "the tip's look")
local separator2 = ui.Separator(ui.ORIENT_VERTICAL)
separator2:setVisible(false)
check(not separator2:isVisible(), "setVisible of Component on a Separator")
check_equal(ui.COLOR_SPACE_GROUP__count, 25, "COLOR_SPACE_GROUP__count")
check_equal(type(ui.COLOR_SPACE_GROUP), "userdata", "COLOR_SPACE_GROUP")
check_equal(ui.castToRootLayout(ui.BorderLayout()), nil, "castToRootLayout of a border layout")
check_equal(ui.String("text"):toString(), "text", "a boxed text")
-- Panels come from the document only.
check_equal(ui.NativePanel_create, nil, "NativePanel_create")
-- A parent pointer and the repaint manager are the tree's own.
check_equal(ui.Panel().setParent, nil, "setParent")
check_equal(ui.Global().setRepaintManager, nil, "setRepaintManager")
check_equal(ui.ImageReader_createImageReader("/no/such/image.png"), nil, "a reader of a missing file")
check_equal(ui.KeyState():isPressed(ui.KeyEvent_KEY_A), false, "no key down without a keyboard")
check_equal(swig_type(ui.IndexedPropertyChangeEvent(nil, "p", nil, nil, 2)), "ui::IndexedPropertyChangeEvent *",
  "an indexed property change")
