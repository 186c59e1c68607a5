-- Ownership and equality of the ui module's objects.

-- Two wrappers of one component are equal, whatever their classes.
local panel = document:createComponent("one", "panel")
local again = document:getComponentByName("one")
check(rawequal(panel, again) == false, "two wrappers")
check(swig_equals(panel, again), "swig_equals")
check(panel == again, "equal wrappers")
check_equal(swig_type(panel), "ui::Panel *", "typed by its tag")
local container = ui.Panel()
container:add(panel)
local parent = panel:getParent()
check_equal(swig_type(parent), "ui::Container *", "getParent")
check(parent == container, "a Container wrapper equals the Panel it wraps")
check(parent ~= panel, "different components differ")
local asComponent = container:getComponent(0)
check_equal(swig_type(asComponent), "ui::Component *", "getComponent")
check(asComponent == panel, "a Component wrapper equals the Panel it wraps")
check(panel == asComponent, "and the other way round")

-- A component made by a script lives while a container holds it.
local held = ui.Panel()
held:setName("held")
container:add(held)
check_equal(held:getRefCount(), 2, "the wrapper's and the container's references")
held = nil
collectgarbage()
collectgarbage()
check_equal(container:getComponentCount(), 2, "children")
check_equal(container:getComponent(1):getName(), "held", "the held child")
local child = container:getComponent(1)
collectgarbage()
collectgarbage()
check_equal(child:getRefCount(), 2, "the container's and the new wrapper's references")

-- The document's own objects are not owned by their wrappers.
local border = document:createEmptyBorder(1, 2, 3, 4)
check_equal(border:getRefCount(), 2, "the document's and the wrapper's references")
