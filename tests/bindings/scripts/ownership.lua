-- Ownership: wrappers hold a reference on reference-counted objects; collection releases it.

-- A script-made object is held by its wrapper alone.
local rc = util.RefCount()
check_equal(rc:getRefCount(), 1, "new object")

-- A holder's reference and the wrapper's: collecting the wrapper leaves the holder's.
local holder = util.AutoRef(rc)
check_equal(rc:getRefCount(), 2, "held")
rc = nil
collectgarbage()
local again = holder:getPointer()
check_equal(again:getRefCount(), 2, "holder and the new wrapper")
local another = holder:getPointer()
check_equal(again:getRefCount(), 3, "each wrapper holds one")
another = nil
collectgarbage()
check_equal(again:getRefCount(), 2, "collected wrapper released")

-- The holder lets go; the wrapper keeps the object alive.
holder:setPointer(nil)
check_equal(again:getRefCount(), 1, "wrapper alone")

-- Equality by object, whatever the wrapper.
holder:setPointer(again)
check(holder:getPointer() == again, "two wrappers of one object are equal")
check(swig_equals(holder:getPointer(), again), "swig_equals")
check(util.RefCount() ~= util.RefCount(), "different objects")
check_equal(swig_equals(again, 5), nil, "swig_equals of a number")
check_equal(swig_equals(again, io.stdout), nil, "swig_equals of a foreign userdata")

-- Calling __gc by hand releases once; the wrapper is empty afterwards.
local gc = getmetatable(again).__gc
local extra = holder:getPointer()
collectgarbage()
check_equal(again:getRefCount(), 3)
gc(extra)
check_equal(again:getRefCount(), 2, "released once")
gc(extra)
check_equal(again:getRefCount(), 2, "not twice")
check(not pcall(function() return extra:getRefCount() end), "an emptied wrapper reaches nothing")

-- Script references: a script drops only what it took.
collectgarbage()
util.retain(again)
check_equal(again:getRefCount(), 3)
util.release(again)
check_equal(again:getRefCount(), 2)
check(not pcall(util.release, again), "release without retain is refused")
check(not pcall(function() again:decrRef() end), "decrRef without incrRef is refused")
check_equal(again:getRefCount(), 2, "refused releases change nothing")
again:incrRef()
check_equal(again:decrRef(), 2)

