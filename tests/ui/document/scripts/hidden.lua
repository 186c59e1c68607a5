-- Members that scripts must not reach: each could tear down or corrupt an object that the panel,
-- the document or another editor still uses. None is found, through the class, its bases or the
-- module.

local global = panel:getGlobal()
check(global ~= nil, "the panel's global")
local absent = {
  { "Document_destroyWhenIdle", ui.Document_destroyWhenIdle },
  { "Document.destroyWhenIdle", ui.Document.destroyWhenIdle },
  { "document.destroyWhenIdle", document.destroyWhenIdle },
  { "document.getState", document.getState },
  { "NativePanel_create", ui.NativePanel_create },
  { "NativePanel.create", ui.NativePanel.create },
  { "panel.beginDraw", panel.beginDraw },
  { "panel.endDraw", panel.endDraw },
  { "panel.getContext", panel.getContext },
  { "panel.getView", panel.getView },
  { "panel.setParent", panel.setParent },
  { "Panel.setParent", ui.Panel().setParent },
  { "Global.setRepaintManager", global.setRepaintManager },
  { "RepaintManager.repaint", global:getRepaintManager().repaint },
  { "RepaintManager.update", global:getRepaintManager().update },
  { "RepaintManager.setPaused", global:getRepaintManager().setPaused },
  { "RepaintManager.setObserver", global:getRepaintManager().setObserver },
  { "LookAndFeelRegistry.setLookAndFeel", ui.LookAndFeelRegistry_getInstance().setLookAndFeel },
}
for _, case in ipairs(absent) do
  check_equal(case[2], nil, case[1])
end

-- The panel's peer record is read, never repointed.
local peer = panel:getNativePeer()
local view, kind = peer.view, peer.type
check(not pcall(function() peer.view = peer end), "peer.view is read-only")
check(not pcall(function() peer.view = nil end), "peer.view is read-only to nil")
check(not pcall(function() peer.type = ui.NATIVE_PEER_TYPE_HWND end), "peer.type is read-only")
check(panel:getNativePeer().view == view, "the view stays")
check_equal(panel:getNativePeer().type, kind, "the type stays")

-- Bases without a constructor of their own.
for _, name in ipairs({ "Container", "ComponentUi", "Component", "LayoutManager" }) do
  local ok, message = pcall(ui[name])
  check(not ok, name .. " has no constructor")
  check(message:find("attempt to call a table value", 1, true), name .. ": " .. tostring(message))
end

-- The panel still paints and lays out after all that.
panel:validate()
panel:repaint()
