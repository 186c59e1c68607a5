-- Argument and result conversions.

-- Texts made for the caller arrive as strings.
check_equal(util.trim("  a b  "), "a b")
check_equal(util.get_path_part("/a/b/ui.xml"), "/a/b/")
check_equal(util.append("ab", "cd"), "abcd")
check_equal(util.insert("ac", 1, "b"), "abc")
check_equal(util.sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad")
check_equal(util.url_encode("a b"), "a%20b")
-- Numbers as texts, nil as a null text.
check_equal(util.trim(12), "12")
check_equal(util.trim(nil), nil)
check_equal(util.is_empty(nil), true)
-- Wide texts travel as UTF-8.
check_equal(util.trim_w("  \u{e9}t\u{e9}  "), "\u{e9}t\u{e9}")
check_equal(util.strdup_w("\226\130\172"), "\226\130\172")
check_equal(util.insert_w("ac", 1, "b"), "abc")
check_equal(util.is_whitespace_w(" "), true)

-- Numeric strings are numbers; integers wrap to their width.
local map = util.IndexMap("2")
check_equal(map:reserveIndex(), 0)
check_equal(map:reserveIndex(), 1)
check_equal(map:isFull(), true)
check_equal(map:reserveIndex(), util.INVALID_INDEX)
util.INVALID_INDEX = 7
check_equal(util.INVALID_INDEX, 7)
util.INVALID_INDEX = 4294967295

-- Value classes: fields and value equality.
local v = plg.Version(1, 2, 3)
check_equal(v:toString(), "1.2.3")
v.minor = 5
check_equal(v.minor, 5)
local info = plg.ParameterInfo()
info:setName("Gain")
check_equal(info.name, "Gain")
info.maxValue = 2.5
check_equal(info.maxValue, 2.5)
check(util.CString("a") == util.CString("a"), "CString equal by value")
check(util.CString("a") < util.CString("b"), "CString order")

-- Property lists: one setter per type and the untyped one.
local list = util.PropertyList()
check(list:setIntProperty("n", 5), "setIntProperty")
check(list:setBooleanProperty("b", true), "setBooleanProperty")
check(list:setProperty("s", "text"), "setProperty")
check_equal(list:getInt("n"), 5)
check_equal(list:getBool("b"), true)
check_equal(list:getString("s"), "text")

-- A controller without a delegate answers the defaults; it derives from RefCount.
local controller = plg.Controller(nil)
check_equal(controller:getParameterValueAsDouble(0, 1.5), 1.5)

check_equal(controller:getRefCount(), 1, "a RefCount method through the bases")
check(getmetatable(controller)[".bases"][1] == getmetatable(util.RefCount()), "Controller's base is util's RefCount")
controller:setIntParameterValue(0, 3)
local keep = util.AutoRef(controller)
check(keep:getPointer() == controller, "a Controller and its RefCount wrapper are equal")
check_equal(swig_type(keep:getPointer()), "util::RefCount *")

-- Binary files: text and bytes through the field readers' script forms.
local path = os.tmpname()
local writer = util.FileWriter_open(path, util.Endianness_Little)
check_equal(writer:writeString("abc"), 4)
check_equal(writer:writeFields("%4", nil, 1), 0, "no values, nothing written")
writer = nil
collectgarbage()
local reader = util.FileReader_open(path, util.Endianness_Little)
check_equal(reader:readString(), "abc")
check_equal(reader:readFields(".0", nil, nil, 0), 1, "a skip needs no target")
check_equal(reader:readFields("%4", nil, nil, 3), 0, "no targets, nothing read")
reader = nil
collectgarbage()
os.remove(path)

-- A missing reference listener is not registered.
local watched = util.RefCount()
watched:addReferenceListener(nil)
check_equal(watched:isReferenceListener(nil), false)

-- Assigning an enumeration array copies the values of another of its type.
plg.CATEGORY = plg.CATEGORY
check_equal(swig_type(plg.CATEGORY):find("plg::Category *", 1, true), 1)
