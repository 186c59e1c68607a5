-- Error texts, each with the position of the script line that caused it.

check_error(function() util.trim("a", "b") end, here() .. "Error in util::trim expected 1..1 args, got 2")
check_error(function() util.System_isMac(1) end, here() .. "Error in util::System::isMac expected 0..0 args, got 1")
check_error(function() util.Log_log("one", "two") end,
  line_above() .. "Error in util::Log::log (arg 1), expected 'int32_t' got 'string'")
check_error(function() util.CString("a"):getLength(5) end,
  line_above() .. "Error in util::CString::getLength expected 1..1 args, got 2")
-- A number where a boolean is expected.
check_error(function() util.Tokenizer("a", 1) end,
  line_above() .. "Wrong arguments for overloaded function 'new_Tokenizer'\n" ..
  "  Possible C/C++ prototypes are:\n" ..
  "    util::Tokenizer::Tokenizer(char const *,bool,bool)\n" ..
  "    util::Tokenizer::Tokenizer(char const *,bool)\n" ..
  "    util::Tokenizer::Tokenizer(char const *)\n")
check_error(function() util.AutoRef():setPointer(util.IndexMap(4)) end,
  line_above() .. "Error in AutoRef_setPointer (arg 2), expected 'util::RefCount *' got 'util::IndexMap *'")
-- Constructors and variable setters, whose errors pass through C frames.
check_error(function() util.IndexMap("x") end,
  line_above() .. "Error in util::IndexMap::IndexMap (arg 1), expected 'uint32_t' got 'string'")
check_error(function() util.IndexMap(-1) end, here() .. "number must not be negative")
check_error(function() util.INVALID_INDEX = -1 end, here() .. "number must not be negative")
check_error(function() util.INVALID_INDEX = 0 / 0 end, here() .. "number out of range")
check_error(function() plg.SPEAKER_TYPE_LABEL = nil end, here() .. "This variable is immutable")
check_error(function() util.RefCount().noSuchField = 1 end,
  line_above() .. "Assignment not possible. No setter/member with this name. For custom assignments implement __setitem method.")
-- A method called on nil, with nil where a value is required, or with a foreign userdata.
check_error(function() getmetatable(util.RefCount())[".fn"].getRefCount(nil) end,
  line_above() .. "Error in util::RefCount::getRefCount (arg 1), expected 'util::RefCount const *' got 'nil'")
check_error(function() util.CString("a"):__eq(nil) end,
  line_above() .. "Error in util::CString::operator == (arg 2), expected 'util::CString const &' got 'nil'")
check_error(function() getmetatable(util.RefCount())[".fn"].getRefCount(io.stdout) end,
  line_above() .. "Error in RefCount_getRefCount (arg 1), expected 'util::RefCount *' got 'userdata (unknown type)'")
-- Metamethods called by hand with something else.
check_error(function() getmetatable(util.RefCount()).__tostring(5) end,
  line_above() .. "Error in __tostring (arg 1), expected 'userdata' got 'number'")
check_error(function() getmetatable(util.RefCount()).__index(io.stdout, "x") end,
  line_above() .. "Error in __index (arg 1), expected 'userdata' got 'userdata (unknown type)'")
check_error(function() getmetatable(util).__index(5, "x") end,
  line_above() .. "Error in __index (arg 1), expected 'table' got 'number'")
-- An untyped pointer takes no typed object.
check_error(function() util.FileWriter_open(os.tmpname(), 0):writeBytes(1, util.CString("x")) end,
  line_above() .. "Error in FileWriter_writeBytes, expected a void* at argument number 3\n")
check_error(function() getmetatable(util.Log).__index(5, "x") end,
  line_above() .. "Error in __index (arg 1), expected 'table' got 'number'")
-- A constructor proxy called by hand without its class table.
check_error(function() getmetatable(util.RefCount).__call() end,
  line_above() .. "Error in __call (arg 1), expected 'table' got 'no value'")
-- An instance handler called with a wrapper of a type without a class.
check_equal(getmetatable(util.RefCount()).__index(plg.CATEGORY, "x"), nil)
check_error(function() getmetatable(util.RefCount()).__newindex(plg.CATEGORY, "x", {}) end,
  line_above() .. "Assignment not possible. No setter/member with this name. For custom assignments implement __setitem method.")
-- An enumeration array is copied only from an array of its type.
check_error(function() plg.CATEGORY = nil end,
  line_above() .. "Error in plg::CATEGORY (arg 1), expected 'plg::Category [plg::CATEGORY__count]' got 'nil'")
check_error(function() plg.CATEGORY = plg.SPEAKER_TYPE end,
  line_above() .. "Error in CATEGORY_set (arg 1), expected 'plg::Category *|enum plg::Category *' got 'plg::SpeakerType *|enum plg::SpeakerType *'")
-- A number where a boolean is expected.
check_error(function() plg.Controller(nil):setBooleanPropertyValue(1, 1) end,
  line_above() .. "Error in plg::Controller::setBooleanPropertyValue (arg 3), expected 'bool' got 'number'")
-- An index map beyond its limit, whose bits Lua's memory limit would not see.
check_error(function() util.IndexMap(4294967295) end,
  line_above() .. "Error in new_IndexMap (arg 1), capacity above 1048576")
