-- Helpers of the test scripts: each failure is an error naming what differed.

-- "chunk:line: " of the line that calls here().
function here()
  local _, position = pcall(error, "", 3)
  return position
end

-- "chunk:line: " of the line above the one that calls line_above().
function line_above()
  local _, position = pcall(error, "", 3)
  local chunk, line = position:match("^(.-):(%d+): $")
  return chunk .. ":" .. (tonumber(line) - 1) .. ": "
end

function check(condition, what)
  if not condition then error(what or "check failed", 2) end
end

function check_equal(actual, expected, what)
  if actual ~= expected then
    error((what or "value") .. ": expected " .. tostring(expected) .. ", got " .. tostring(actual), 2)
  end
end

-- f must raise exactly the message.
function check_error(f, message)
  local ok, actual = pcall(f)
  if ok then error("no error, expected: " .. message, 2) end
  if actual ~= message then
    error("error differs:\n  expected: " .. tostring(message) .. "\n  actual:   " .. tostring(actual), 2)
  end
end

function count(t, predicate)
  local n = 0
  for k, v in pairs(t) do
    if predicate(k, v) then n = n + 1 end
  end
  return n
end
