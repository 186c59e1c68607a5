-- Windows, frames and dialogs from scripts: the members scripts see, the content pane, casts,
-- the window event constants, the mouse and the component vector.

for name, value in pairs({
  WINDOW_EVENT_TYPE_ACTIVATED = 28, WINDOW_EVENT_TYPE_CLOSED = 29, WINDOW_EVENT_TYPE_CLOSING = 30,
  WINDOW_EVENT_TYPE_OPENED = 36, WINDOW_EVENT_TYPE_STATE_CHANGED = 37, WINDOW_EVENT_TYPE__count = 10,
}) do
  check_equal(ui[name], value, name)
end
check_equal(type(ui.WINDOW_EVENT_TYPE), "userdata", "the array")

-- A frame for the document's panel: its components go into its content pane.
local frame = ui.Frame(panel)
check_equal(swig_type(frame), "ui::Frame *", "a frame")
check_equal(frame:getTitle(), "", "no title")
frame:setTitle("Meter")
check_equal(frame:getTitle(), "Meter", "the title")
local child = ui.Panel()
child:setPreferredSize(ui.Dimension(120, 40))
frame:add(child)
check(child:getParent() == frame:getContentPane(), "into the content pane")
check(ui.Utilities_getWindow(child) == frame, "the child's window")
check(ui.Utilities.getWindow(child) == frame, "the same under the class")
check_equal(ui.Utilities_getWindow(ui.Panel()), nil, "outside a window")
frame:pack()
check_equal(frame:getBounds().width, 120, "packed")
check(frame:isResizable() and not frame:isUndecorated(), "a frame's style")
frame:setAlwaysOnTop(true)
check(frame:isAlwaysOnTop(), "on top")
frame:show()
check(frame:isShowing() and frame:isActive() and frame:isFocused(), "shown and active")
frame:hide()
check(not frame:isShowing(), "hidden")

-- A window event names its window.
local event = ui.WindowEvent(frame, ui.WINDOW_EVENT_TYPE_OPENED)
check(event:getWindow() == frame, "the event's window")
check_equal(event:getId(), ui.WINDOW_EVENT_TYPE_OPENED, "its id")
check_equal(event:getOppositeWindow(), nil, "no opposite window")
check_equal(event:getOldState() + event:getNewState(), 0, "no states")

-- Casts.
check(ui.castToFrame(frame) == frame, "castToFrame")
check(ui.castToWindow(frame) == frame, "castToWindow")
check_equal(ui.castToDialog(frame), nil, "castToDialog of a frame")
check_equal(ui.castToWindow(child), nil, "castToWindow of a panel")
check_equal(ui.castToWindow(nil), nil, "castToWindow of nil")

-- A dialog that is not modal shows and returns.
local dialog = ui.Dialog(frame, "Options", false)
check_equal(swig_type(dialog), "ui::Dialog *", "a dialog")
check(not dialog:isModal(), "not modal")
dialog:show()
check(dialog:isShowing(), "shown")
dialog:setModal(true)
check(dialog:isModal(), "modal from the next show")
check(ui.castToDialog(dialog) == dialog, "castToDialog")
check(not frame:isActive(), "the dialog took the focus")

-- What stays inside.
for _, name in ipairs({ "fireWindowOpened", "getNativePanel", "getKind", "disposeWindowsOf", "windowClosing",
                        "isLoopIdle", "getOwnerPanel" }) do
  local ok, member = pcall(function() return dialog[name] end)
  check(not ok or member == nil, "no " .. name .. " for scripts")
end
check(not pcall(ui.WindowListener), "listeners are made by documents")

-- Disposed windows answer nothing and take nothing.
dialog:dispose()
dialog:dispose()
frame:dispose()
check_equal(frame:getContentPane(), nil, "no content pane after dispose")
frame:add(ui.Panel())
check(not frame:isShowing(), "nothing shows")

-- The mouse.
check_equal(ui.MouseInfo_getNumberOfButtons(), 3, "three buttons")
check_equal(swig_type(ui.MouseInfo_getPointerInfo():getLocation()), "ui::Point *", "a location")

-- A component vector holds its components.
local v = ui.ComponentVector()
v:append(child)
v:append(ui.Panel())
v:insert(0, child)
check_equal(v:getSize(), 3, "three")
check_equal(v:indexOf(child), 0, "first")
check_equal(v:lastIndexOf(child), 1, "last")
check(v:contains(child) and not v:isEmpty(), "contains")
collectgarbage()
collectgarbage()
check_equal(swig_type(v:getValue(2)), "ui::Component *", "kept alive by the vector")
check_equal(v:getValue(7), nil, "beyond the end")
v:remove(0)
check(not v:resize(2000000), "no unbounded vector")
v:clear()
check(v:isEmpty(), "cleared")
