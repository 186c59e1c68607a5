-- Every 0.2 s, a moment after the editor opens: a script that never returns.
function stall()
  while true do
  end
end

document:createTimer("stall()", 0.2, 0.2, true)
