-- Error texts of the ui module, each with the position of the script line that caused it.

check_error(function() document:createComponent("a") end,
  line_above() .. "Error in ui::Document::createComponent expected 3..3 args, got 2")
check_error(function() document:createTimer("x = 1", 0, 1, 1) end,
  line_above() .. "Error in ui::Document::createTimer (arg 5), expected 'bool' got 'number'")
check_error(function() panel:add(document) end,
  line_above() .. "Wrong arguments for overloaded function 'Container_add'\n" ..
  "  Possible C/C++ prototypes are:\n" ..
  "    ui::Container::add(ui::Component *,uint32_t,void const *)\n" ..
  "    ui::Container::add(ui::Component *)\n" ..
  "    ui::Container::add(ui::Component *,void const *)\n" ..
  "    ui::Container::add(ui::Component *,uint32_t)\n")
check_error(function() ui.Panel():setVisible(1) end,
  line_above() .. "Error in ui::Component::setVisible (arg 2), expected 'bool' got 'number'")
check_error(function() getmetatable(ui.Panel())[".bases"][1][".fn"].getLayout(util.RefCount()) end,
  line_above() .. "Error in Container_getLayout (arg 1), expected 'ui::Container *' got 'util::RefCount *'")

-- A global is bound only to an object of its type.
check_error(function() document:bindGlobal("x", "_p_ui__Panel", document) end,
  line_above() .. "Error in Document_bindGlobal (arg 4), expected 'ui::Panel *' got 'ui::Document *'")
check_error(function() document:bindGlobal("x", "_p_ui__NoSuchClass", document) end,
  line_above() .. "Error in Document_bindGlobal (arg 4), expected 'a bound class' got 'ui::Document *'")
check_equal(x, nil, "a refused global")
local p = document:createComponent("p", "panel")
check(document:bindGlobal("asContainer", "_p_ui__Container", p), "a panel bound as a container")
check_equal(swig_type(asContainer), "ui::Container *", "the bound type")
check(asContainer == p, "the bound global is the panel")
check(document:bindGlobal("asContainer", "_p_ui__Container", nil), "a global bound to nil")
check_equal(asContainer, nil, "the global bound to nil")
check_error(function() document:bindGlobal("x", "_p_ui__Panel", util.RefCount()) end,
  line_above() .. "Error in Document_bindGlobal (arg 4), expected 'ui::Panel *' got 'util::RefCount *'")

-- A global keeps a reference-counted object; a plain one only when no wrapper owns it (the
-- wrapper would free it under the global) and only in the script's own document.
local other = ui.Document(ui.NATIVE_PEER_TYPE_HIVIEW)
for _, refused in ipairs({
  {document, "_p_ui__Rectangle", ui.Rectangle(1, 2, 3, 4), "ui::Rectangle *"},
  {document, "_p_ui__Document", other, "ui::Document *"},
  {other, "_p_ui__Document", document, "ui::Document *"},
}) do
  local into, type, object, typeText = unpack(refused)
  local ok, message = pcall(into.bindGlobal, into, "x", type, object)
  check(not ok, "refused: " .. typeText)
  check_equal(message:gsub("^.-:%d+: ", ""), "Error in Document_bindGlobal (arg 4), this '" .. typeText ..
    "' is not reference counted: a global would not keep it", "the refusal")
end
check_equal(x, nil, "no global bound")
check(document:bindGlobal("itself", "_p_ui__Document", document), "the script's own document")
check(itself == document, "bound to itself")
check(other:bindGlobal("shared", "_p_ui__Container", p), "a panel bound into another document")
check(other:runScript("assert(shared:getName() == 'p')"), "the other document's global")
other = nil
collectgarbage()
