-- Names, counts and values of the util and plg modules, and the layout of their tables.

local function is_class(v)
  return type(v) == "table" and getmetatable(v) ~= nil and getmetatable(v)[".instance"] ~= nil
end

local function census(module)
  local c = { classes = 0, methods = 0, statics = 0, functions = 0, constants = 0 }
  for name, value in pairs(module) do
    if is_class(value) then
      c.classes = c.classes + 1
      c.methods = c.methods + count(getmetatable(value)[".instance"][".fn"], function() return true end)
      c.statics = c.statics + count(value, function(_, v) return type(v) == "function" end)
    elseif type(value) == "function" then
      c.functions = c.functions + 1
    elseif type(value) == "number" then
      c.constants = c.constants + 1
    end
  end
  c.variables = count(getmetatable(module)[".get"], function() return true end)
  return c
end

-- Registered entries per module: classes, instance methods, static methods, functions,
-- variables, constants.
local expected = {
  util = { 19, 41, 12, 49, 1, 18 },
  plg = { 5, 27, 0, 0, 5, 59 },
}
for name, e in pairs(expected) do
  local c = census(_G[name])
  check_equal(c.classes, e[1], name .. " classes")
  check_equal(c.methods, e[2], name .. " instance methods")
  check_equal(c.statics, e[3], name .. " static methods")
  check_equal(c.functions, e[4], name .. " functions")
  check_equal(c.variables, e[5], name .. " variables")
  check_equal(c.constants, e[6], name .. " constants")
end

-- Constants, by value.
local constants = {
  { util.LOG_LEVEL_ERROR, 0 }, { util.LOG_LEVEL_WARNING, 1 }, { util.LOG_LEVEL_DEBUG4, 7 },
  { util.LOG_LEVEL__count, 8 }, { util.Endianness_Big, 0 }, { util.Endianness_Little, 1 },
  { util.FileBase_SeekOrigin_End, 2 }, { util.FileBase.SeekOrigin_Current, 1 },
  { util.IffReader_Action_GetChunkData, 2 }, { util.IffReader.Action_SkipChunk, 3 },
  { plg.CATEGORY_SYNTH, 10 }, { plg.CATEGORY__count, 12 }, { plg.CHANNEL_LAYOUT_7_1_CINE, 18 },
  { plg.CHANNEL_LAYOUT_UNKNOWN, 19 }, { plg.PARAMETER_TYPE_INDEXED, 2 }, { plg.SPEAKER_TYPE_UNKNOWN, 18 },
  { plg.SPEAKER_TYPE__count, 19 }, { plg.ParameterInfo_MAX_NAME_LENGTH, 256 },
  { plg.ParameterInfo.MAX_NAME_LENGTH, 256 }, { util.INVALID_INDEX, 4294967295 },
}
for i, c in ipairs(constants) do check_equal(c[1], c[2], "constant " .. i) end

-- A static function is one closure under its class table and its flat module name.
check(util.Log_log == util.Log.log, "Log_log is Log.log")
check(util.Base64_encode == util.Base64.encode, "Base64_encode is Base64.encode")
check(util.FileReader_open == util.FileReader.open, "FileReader_open is FileReader.open")

-- Enumeration arrays are wrapped pointers, not tables.
check(swig_type(plg.CATEGORY):find("plg::Category *", 1, true) == 1, "CATEGORY type")
check(swig_type(plg.SPEAKER_TYPE):find("plg::SpeakerType *", 1, true) == 1, "SPEAKER_TYPE type")
check_equal(swig_type(5), "number")
check_equal(swig_type(io.stdout), "userdata (unknown type)")
check_equal(swig_type(util.RefCount()), "util::RefCount *")

-- Instance metatables: the layout, bases in order, "__disown" beside the methods, not among them.
local rc = util.RefCount()
local mt = getmetatable(rc)
check_equal(mt[".type"], "RefCount")
check(mt[".bases"][1] == getmetatable(util.AutoRef():getPointer() or rc)[".bases"][1], "bases")
check_equal(mt[".bases"][1][".type"], "WeakRef")
check(type(mt.__disown) == "function", "__disown in the metatable")
check(mt[".fn"].__disown == nil, "__disown not a method")
check(mt[".static"] == util.RefCount, ".static")
check(getmetatable(util.RefCount)[".instance"] == mt, ".instance")
for _, key in ipairs({ ".get", ".set", ".fn", "__index", "__newindex", "__gc", "__tostring", "__eq" }) do
  check(mt[key] ~= nil, "metatable has " .. key)
end
-- One "__eq" for every class without an equality of its own.
check(getmetatable(util.IndexMap(8)).__eq == mt.__eq, "shared __eq")
check(getmetatable(util.CString("a")).__eq ~= mt.__eq, "CString compares by value")

-- A base-class method through ".bases".
check_equal(rc:isReferenceListener(nil), false)

-- Scripts may add their own fields to a module table.
util.my_own_field = 5
check_equal(util.my_own_field, 5)
