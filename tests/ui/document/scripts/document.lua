-- The document as scripts see it.

check_equal(swig_type(document), "ui::Document *", "document")
check(panel ~= nil, "panel")
check(document:getNativePanel() == panel, "the native panel")
check_equal(document:getRootContentPane(), nil, "the content pane of a panel without root pane")
check_equal(document:createComponent("b", "box"), nil, "an unknown tag")
local label = document:createComponent(nil, "separator")
check_equal(label:getName(), "", "a null name")
check(document:getComponentByName("") == label, "found by the empty name")
check_equal(document:getComponentType(label), "separator", "its tag")
check_equal(document:getComponentSwigType(label), "_p_ui__Separator", "its type name")
check_equal(document:getComponentType(panel), nil, "the panel has no tag")
local font = document:createFont("Sans", ui.FONT_STYLE_BOLD, 12)
check(font:isBold(), "a bold font")
check(document:registerFont(font), "registered")
check(not document:registerFont(document:createFont("Sans", 0, 10)), "a second font of the family")
check(document:getFont("Sans") == font, "the first font stays")
local line = document:createLineBorder(ui.Color(1, 0, 0, 1))
check_equal(line:getThickness(), 1, "the default thickness")
check(not document:runScript("error('inner')"), "a failing nested script")
check(document:runScript("nested = 1"), "a nested script")
check_equal(nested, 1, "what the nested script set")

-- A second document has a Lua state of its own, and its wrapper owns it.
local other = ui.Document(ui.NATIVE_PEER_TYPE_HIVIEW)
check(other:runScript("secret = 1; assert(document ~= nil and panel == nil)"), "a script of the other document")
check_equal(secret, nil, "the other document's global")
check(other ~= document, "two documents")
other = nil
collectgarbage()
collectgarbage()

-- A component type needs an allocator, which a script cannot make.
check(not document:registerComponent("mine", "_p_ui__Panel", nil), "a type without allocator")
check_equal(document:createComponent("m", "mine"), nil, "the refused type")
document:unregisterComponent("panel")
check_equal(document:createComponent("q", "panel"), nil, "an unregistered type")
