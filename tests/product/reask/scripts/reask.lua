-- A moment after the editor opens: a question in a modal dialog owned by a frame the script
-- made (never shown). Once it returns, however it was answered, the script asks again; when the
-- editor closes meanwhile, the frame is gone and the second dialog has no owner left.
local owner = ui.Frame()

function ask()
  local first = ui.Dialog(owner, "First", true)
  first:setSize(240, 120)
  first:show()
  local again = ui.Dialog(owner, "Again", true)
  again:setSize(240, 120)
  again:show()
end

document:createTimer("ask()", 0.3, 0, false)
