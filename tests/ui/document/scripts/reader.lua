-- The interface reader and the layered pane from a script.

local layers = document:createComponent("layers", "layered-pane")
check_equal(swig_type(layers), "ui::LayeredPane *", "a layered pane, typed by its tag")
local top = ui.Panel()
layers:add(top)
layers:setLayer(top, 100)
check_equal(layers:getLayer(top), 100, "its child's layer")

local name = os.tmpname()
local file = io.open(name, "w")
file:write('<aplgui><panel name="read"/><script>readScriptRan = true</script></aplgui>')
file:close()
local reader = ui.XmlReader(name, document)
check(reader:read(), "the file is read")
check(document:getComponentByName("read") ~= nil, "its panel")
check(readScriptRan, "its script")
os.remove(name)
check(not reader:read(), "the file is gone")
check(not ui.XmlReader(name, nil):read(), "no document to read into")

-- A script that the read runs cannot free the reader under it; afterwards it can.
file = io.open(name, "w")
file:write('<aplgui><script>freed, why = pcall(getmetatable(busy).__gc, busy)</script></aplgui>')
file:close()
busy = ui.XmlReader(name, document)
check(busy:read(), "the reader survives its file's script")
os.remove(name)
check_equal(freed, false, "freeing a reader while it reads")
check(why:find("Error in __gc, the object is in use: a call on it has not returned", 1, true), why)
getmetatable(busy).__gc(busy)
check(not pcall(busy.read, busy), "a freed reader")

-- A reader is bound to the document whose script makes it: no other document is sure to
-- outlive it.
local other = ui.Document(ui.NATIVE_PEER_TYPE_HIVIEW)
check_error(function() ui.XmlReader(name, other) end,
  line_above() .. "Error in new_XmlReader (arg 2), a reader reads only into the document of the script that makes it")
check_error(function() ui.XmlReader(name, panel) end,
  line_above() .. "Error in new_XmlReader (arg 2), expected 'ui::Document *' got 'ui::NativePanel *'")
