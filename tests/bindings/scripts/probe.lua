-- The run time over toolkit-shaped classes: several bases, containers, casts, static members.

-- A label and its Component wrapper are equal.
local container = probe.Container()
local label = probe.Label()
container:add(label)
check(container:getChild(0) == label, "label equals its Component wrapper")
check_equal(swig_type(container:getChild(0)), "probe::Component *")

-- A button and its Component wrapper are equal although their addresses differ.
local button = probe.Button_create()
local part = probe.asComponent(button)
check(probe.sameObjectAtOtherAddress(button, part), "the addresses differ")
check(tostring(button) ~= tostring(part), "the wrappers show the two addresses")
check(button == part, "Button equals its Component wrapper")
check(swig_equals(button, part), "swig_equals by object")
check(button ~= label, "different objects")

-- Down-casts: the same object as the class, nil for another class, nil, or foreign userdata.
check(probe.castToButton(part) == button, "castToButton of the Component part")
check_equal(probe.castToButton(part):kind(), 4)
check_equal(probe.castToButton(label), nil)
check_equal(probe.castToButton(nil), nil)
check_error(function() probe.castToButton(io.stdout) end,
  line_above() .. "Error in castToButton (arg 1), expected 'probe::Component *' got 'userdata (unknown type)'")
check_error(function() probe.castToButton(5) end,
  line_above() .. "Error in probe::castToButton (arg 1), expected 'probe::Component *' got 'number'")

-- A script-made label added to a container outlives its wrapper.
container:add(probe.Label())
collectgarbage()
check_equal(container:getChildCount(), 2)
local child = container:getChild(1)
collectgarbage()
check_equal(child:ping(), 42, "the child lives on in its container")
check_equal(child:getRefCount(), 2, "container and the new wrapper")

-- A method called on nil as self is an error, never a crash.
check_error(function() label.ping(nil) end,
  line_above() .. "Error in probe::Component::ping (arg 1), expected 'probe::Component const *' got 'nil'")

-- Static functions: one closure under both names. Static constants defined out of their class
-- are read-only values, in the class table too.
check(probe.Button_create == probe.Button.create, "Button_create is Button.create")
check_equal(probe.Button_LIMIT, 12)
check_equal(probe.Button.LIMIT, 12)
check_error(function() probe.Button_LIMIT = 3 end, here() .. "This variable is immutable")
check_error(function() probe.Button.LIMIT = 3 end, here() .. "This variable is immutable")

-- A base class's field and operator reach the derived classes.
check_equal(button.tag, 7)
button.tag = 9
check_equal(button.tag, 9)
local a, b = probe.Label(), probe.Label()
a.order, b.order = 1, 2
check(a < b and not (b < a), "the inherited __lt")

-- A plain object made by the script is deleted when collected; __gc by hand acts once.
local shape = probe.Shape()
check_equal(shape:kind(), 1)
local gc = getmetatable(shape).__gc
gc(shape)
gc(shape)
check(not pcall(function() return shape:kind() end), "the deleted object is out of reach")

-- An exception from the system becomes a Lua error.
check_error(function() probe.failWithException() end, here() .. "probe failure")

-- Copies of long texts held outside Lua are collected in step with them: of 200 holders of a
-- megabyte each, few are alive at any time.
collectgarbage()
local text = string.rep("x", 2^20)
local most = 0
for i = 1, 200 do
  probe.Holder(text)
  most = math.max(most, probe.Holder_live())
end
check(most < 20, "at most " .. most .. " holders alive")
