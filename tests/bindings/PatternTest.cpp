// The bounded pattern functions: the library's results for ordinary patterns, the limits' error
// for hostile ones.

#include <sstream>

#include <gmock/gmock.h>

#include "ScriptFixture.h"
#include "bindings/pattern.h"

namespace {

// Calls each case through pcall and writes what it gave, one line per case. A case is
// {function name, arguments...}, with its argument count in n; "gmatch" collects every match.
const char* const CASES = R"(
local function show(...)
  local parts = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    parts[#parts + 1] = type(v) .. ':' .. tostring(v)
  end
  return table.concat(parts, ',')
end
local function gmatch(s, p)
  local out = {}
  for a, b, c in string.gmatch(s, p) do
    out[#out + 1] = show(a, b, c)
    if #out > 40 then break end
  end
  return table.concat(out, ';')
end
local function upper(...) return (select('#', ...)) .. string.upper(...) end
local function none() return nil end
local function no() return false end
local function number() return 42 end
local function wrong() return {} end
local words = { hello = 'HI', world = false }
local cases = {
  {'find', 'hello world', 'o w', n = 2},
  {'find', 'hello world', 'o', 6, n = 3},
  {'find', 'hello world', 'o', -3, n = 3},
  {'find', 'hello world', 'o', -30, n = 3},
  {'find', 'hello world', 'o', 30, n = 3},
  {'find', 'hello world', '', 12, n = 3},
  {'find', 'hello world', '', 13, n = 3},
  {'find', 'a.b', '.', 1, true, n = 4},
  {'find', 'a+b', '+', 1, true, n = 4},
  {'find', 'a\0b.c', '\0b', n = 2},
  {'find', 'a\0b.c', 'b.', n = 2},
  {'find', 'abc', 'a\0.', n = 2},
  {'find', 'x.a\0.', 'a\0.', n = 2},
  {'find', '', '', n = 2},
  {'find', '', 'a*', n = 2},
  {'find', 'hello', 'l+', n = 2},
  {'find', 'hello', '(l)(l)', n = 2},
  {'find', 'hello', '()ll()', n = 2},
  {'find', 'hello', '^h', n = 2},
  {'find', 'hello', '^e', n = 2},
  {'find', 'hello', 'o$', n = 2},
  {'find', 'hello', 'l$', n = 2},
  {'find', 'a$b', '$b', n = 2},
  {'find', 'a^b', 'a^', n = 2},
  {'match', 'key = value', '(%w+)%s*=%s*(%w+)', n = 2},
  {'match', '  trim me  ', '^%s*(.-)%s*$', n = 2},
  {'match', 'THE (quick) fox', '%((%a+)%)', n = 2},
  {'match', 'f(a(b)c)d', '%b()', n = 2},
  {'match', 'f(a(b c)d', '%b()', n = 2},
  {'match', 'THE (quick) fox', '%f[%a]%a+%f[%A]', 5, n = 3},
  {'match', 'hello', '%f[%l]', n = 2},
  {'match', 'hello', '%f[%z]', n = 2},
  {'match', 'abcabc', '(abc)%1', n = 2},
  {'match', 'abcabd', '(ab.)%1', n = 2},
  {'match', '"quoted" and "more"', '(["\'])(.-)%1', n = 2},
  {'match', '2024-12-13', '(%d+)-(%d+)-(%d+)', n = 2},
  {'match', 'x = 0x1F;', '0x(%x+)', n = 2},
  {'match', 'a]b', '[]]', n = 2},
  {'match', 'a]b^', '[^]a]+', n = 2},
  {'match', 'a-b', '[a-]+', n = 2},
  {'match', 'q-z', '[%a-]+', n = 2},
  {'match', 'Hello World', '[A-Z][a-z]*', 2, n = 3},
  {'match', 'tab\there', '%c', n = 2},
  {'match', 'a.b,c', '%p+', n = 2},
  {'match', 'aBC', '%u+', n = 2},
  {'match', 'a1 b2', '%W', n = 2},
  {'match', 'ab12', '%D+', n = 2},
  {'match', 'a\0b', '%z', n = 2},
  {'match', 'a\0b', '%Z+', n = 2},
  {'match', 'aaab', 'a-b', n = 2},
  {'match', 'aaab', 'a-', n = 2},
  {'match', 'aaa', 'a?a?a?a?', n = 2},
  {'match', 'abc', '.?b', n = 2},
  {'match', 'a%b', '%%', n = 2},
  {'match', 'hello', '', 10, n = 3},
  {'match', 'hello', '()', 3, n = 3},
  {'match', 'hello', '(h)(e)(l)(l)(o)', n = 2},
  {'match', string.rep('a', 40), string.rep('(a)', 32), n = 2},
  {'match', string.rep('a', 40), string.rep('(a)', 33), n = 2},
  {'match', 'abc', '%', n = 2},
  {'match', 'abc', '[a', n = 2},
  {'match', 'abc', '[a%', n = 2},
  {'match', 'abc', '(a', n = 2},
  {'match', 'abc', 'a)', n = 2},
  {'match', 'abc', '%1', n = 2},
  {'match', 'abc', '(a)%2', n = 2},
  {'match', 'abc', '(a%1)', n = 2},
  {'match', 'abc', '%fa', n = 2},
  {'match', 'abc', '%b', n = 2},
  {'match', 'abc', '%ba', n = 2},
  {'match', 12345, 3, n = 2},
  {'match', nil, 'a', n = 2},
  {'gmatch', 'one two  three', '%a+', n = 2},
  {'gmatch', 'k1=v1, k2=v2', '(%w+)=(%w+)', n = 2},
  {'gmatch', 'abc', '', n = 2},
  {'gmatch', 'abc', 'x*', n = 2},
  {'gmatch', 'a^b^', '^.', n = 2},
  {'gmatch', 'hello', '()l', n = 2},
  {'gmatch', 'abc', '%', n = 2},
  {'gsub', 'hello world', 'o', '0', n = 3},
  {'gsub', 'hello world', 'o', '0', 1, n = 4},
  {'gsub', 'hello world', 'o', '0', 0, n = 4},
  {'gsub', 'hello world', 'o', '0', -1, n = 4},
  {'gsub', 'hello world', '(%w+)', '<%1>', n = 3},
  {'gsub', 'hello world', '%w+', '%0 %0', n = 3},
  {'gsub', 'hello world', '(%w+) (%w+)', '%2 %1', n = 3},
  {'gsub', 'hello', '', '-', n = 3},
  {'gsub', 'hello', 'x*', '-', n = 3},
  {'gsub', 'hello', '^h', 'H', n = 3},
  {'gsub', 'hello', '^', '>', n = 3},
  {'gsub', 'hello', '$', '<', n = 3},
  {'gsub', 'hello', 'l', '%%', n = 3},
  {'gsub', 'hello', 'l', '%x', n = 3},
  {'gsub', 'hello', 'l', '%', n = 3},
  {'gsub', 'hello', 'l', '%2', n = 3},
  {'gsub', 'hello', '(l)', '%2', n = 3},
  {'gsub', 'hello', '()l', '%1', n = 3},
  {'gsub', 'hello', 'l', 7, n = 3},
  {'gsub', 'hello world', '%w+', upper, n = 3},
  {'gsub', 'hello world', '(%w)(%w*)', upper, n = 3},
  {'gsub', 'hello world', '%w+', none, n = 3},
  {'gsub', 'hello world', '%w+', no, n = 3},
  {'gsub', 'hello world', '%w+', number, n = 3},
  {'gsub', 'hello world', '%w+', wrong, n = 3},
  {'gsub', 'hello world', '%w+', words, n = 3},
  {'gsub', 'hello world', '(%w+)', words, n = 3},
  {'gsub', 'hello', 'l', true, n = 3},
  {'gsub', 'hello', 'l', nil, n = 3},
  {'gsub', 'abc', '%f[%w]', '|', n = 3},
  {'gsub', 'a,b,,c', ',', ';', 2, n = 4},
  {'gsub', 'x = 1, y = 2', '(%w+) = (%w+)', '%2 = %1', n = 3},
  {'gsub', 'abc', '(', 'x', n = 3},
  {'gsub', 'a\0b\0c', '%z', '0', n = 3},
}
local lines = {}
for i, case in ipairs(cases) do
  local f = case[1] == 'gmatch' and gmatch or string[case[1]]
  lines[i] = i .. ' ' .. show(pcall(f, unpack(case, 2, case.n + 1)))
end
result = table.concat(lines, '\n')
)";

// Runs the chunk in the given state and returns its report, one numbered line per case. The chunk
// needs nothing but the standard libraries, so the same source can run in two states and the
// reports be compared as text. A case that raises an error is caught inside the chunk and becomes
// a line with boolean:false and the message, so error texts are compared as well. Only a failure
// of the chunk itself gives a text that starts with "failed: ".
std::string runCases(lua_State* L)
{
    // The call runs only when loading succeeded and left the compiled chunk on the stack. Either
    // failure leaves its message on top, where the next line reads it.
    if (luaL_loadstring(L, CASES) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        return std::string("failed: ") + lua_tostring(L, -1);
    }
    lua_getglobal(L, "result");
    size_t length = 0;
    // The length is needed because results can hold zero bytes: matching 'a\0b' with '%z' returns
    // one, and a plain C string would end there.
    const char* result = lua_tolstring(L, -1, &length);
    // The text is copied before the pop, after which Lua may collect the string. The copy also
    // lets the stock report outlive its state.
    std::string text(result, length);
    lua_pop(L, 1);
    return text;
}

using PatternTest = ScriptFixture;

// The expected results are not written out by hand: a fresh state with Lua's own string library
// produces them, so they follow the Lua version that the test is linked with. A new case needs
// only a line in the table, with n counting the arguments after the function name, nil ones
// included.
TEST_F(PatternTest, OrdinaryPatternsGiveTheLibrarysResults)
{
    lua_State* stock = luaL_newstate();
    ASSERT_NE(stock, nullptr);
    luaL_openlibs(stock);
    const std::string expected = runCases(stock);
    lua_close(stock);
    // If the chunk failed in both states, the two texts could be equal and the comparison would
    // pass, so the stock run must have succeeded first. The search is tied to position 0, so the
    // word inside a case's line does not count.
    ASSERT_EQ(expected.rfind("failed", 0), std::string::npos) << expected;
    const std::string bounded = runCases(L);
    // Line by line, so that a difference names its case.
    std::istringstream expectedLines(expected);
    std::istringstream boundedLines(bounded);
    std::string a;
    std::string b;
    while (std::getline(expectedLines, a)) {
        // A report that ends early stops the test here and names the first case without a result.
        // Differing lines only add a failure, so one run shows all of them.
        ASSERT_TRUE(std::getline(boundedLines, b)) << a;
        EXPECT_EQ(b, a);
    }
    // The second report must not have lines left over either.
    EXPECT_FALSE(std::getline(boundedLines, b)) << b;
}

// Patterns that nest too deeply and patterns that backtrack too long must both end in the same
// error. The deep group goes through find, match, gsub and gmatch, so an entry point that lacked
// the limit would show up.
TEST_F(PatternTest, HostilePatternsEndWithTheLimitsError)
{
    const char* const chunks[] = {
        // Deep: one level per optional item.
        "string.find(string.rep('a', 200000), string.rep('a?', 200000))",
        "string.match(string.rep('a', 200000), string.rep('a?', 200000))",
        "string.gsub(string.rep('a', 200000), string.rep('a?', 200000), '')",
        "for _ in string.gmatch(string.rep('a', 200000), string.rep('a?', 200000)) do end",
        "string.find(string.rep('a', 1000), string.rep('a-', 1000) .. 'b')",
        // Exponential backtracking within one call.
        "string.find(string.rep('a', 28), string.rep('a*', 28) .. 'b')",
        "string.gsub(string.rep('a', 28), string.rep('a*', 28) .. 'b', '')",
        "string.match(string.rep('a', 40), string.rep('a-', 40) .. 'b')",
    };
    for (const char* chunk : chunks) {
        // Cleared for each chunk, so that a message from the one before cannot satisfy the check
        // below.
        s_lines.clear();
        // Loading is checked apart from running, so the failure expected next cannot be a syntax
        // error.
        ASSERT_EQ(luaL_loadstring(L, chunk), 0) << chunk;
        // A limit long enough that the step count ends the call.
        EXPECT_FALSE(bindings::protectedCall(L, 0, 0, 600.0)) << chunk;
        // Only the end is compared because the text before it names the chunk. The ":1:" is the
        // line of the calling Lua code, which Lua puts before an error raised by a library
        // function.
        EXPECT_THAT(lastMessage(), ::testing::EndsWith(":1: pattern too complex")) << chunk;
    }
    // The error is an ordinary one, and the state goes on.
    const std::string deepest = std::to_string(bindings::MAX_PATTERN_DEPTH - 1);
    // Here pcall calls string.find directly, so no Lua line is the caller and the message has no
    // position; that is why it is compared whole. The second search uses one optional item fewer
    // than MAX_PATTERN_DEPTH and must still match, so the limit may not bite early. With 3 in
    // place of that number, 'a?a?a?b' takes one a per item from 'aaab' and matches from position
    // 1.
    EXPECT_TRUE(run("local ok, e = pcall(string.find, string.rep('a', 9999), string.rep('a?', 9999))\n"
                    "assert(not ok and e == 'pattern too complex')\n"
                    "assert(string.find(string.rep('a', " + deepest + ") .. 'b', string.rep('a?', " + deepest +
                    ") .. 'b') == 1)"))
        << lastMessage();
}

// The subject has no b, so each of the million starting points scans to the end: about n(n + 1) /
// 2, or 5 x 10^11, steps in all. The whole chunk is a single library call, so a clock looked at
// only between Lua instructions would come too late.
TEST_F(PatternTest, TheTimeLimitHoldsInsideOneCall)
{
    // Quadratic over a long subject: the step allowance is far beyond the time limit.
    ASSERT_EQ(luaL_loadstring(L, "string.find(string.rep('a', 1000000), '.-b')"), 0);
    // The limit is 0.05 seconds here, against 600 in the test above, so that this time the clock
    // ends the call and not the step count.
    EXPECT_FALSE(bindings::protectedCall(L, 0, 0, 0.05));
    // Only a fragment is looked for, which leaves the rest of the message free to change.
    EXPECT_NE(lastMessage().find("ran longer than its time limit"), std::string::npos) << lastMessage();
    // A short search must succeed afterwards, which shows that the expired limit does not carry
    // over into the next run.
    EXPECT_TRUE(run("x = string.find('abc', 'b')"));
}

} // namespace
