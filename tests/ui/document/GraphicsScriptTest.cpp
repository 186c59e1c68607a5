// A graphics lent to scripts lives only for the call into Lua that handed it out: kept longer,
// every use is a Lua error that says so, whichever way the script tries.

#include "DocumentFixture.h"

#include "ui/document/ScriptGraphics.h"
#include "ui/graphics/GraphicsState.h"

namespace {

// The part that all expiry errors share. The full message has the position, function and argument
// before it and ", which has returned" after it, so tests search for this text instead of
// comparing whole lines.
constexpr const char* EXPIRED = "is no longer valid: it was lent to the script only for the call that handed it out";

// Adds one check to the document fixture: a chunk has to fail, and with the expiry error, so that
// a chunk failing for some other reason does not pass.
class GraphicsScript : public DocumentFixture {
protected:
    // Runs a chunk that must fail with the expiry of a kept graphics.
    void expectExpired(const std::string& chunk)
    {
        EXPECT_FALSE(document->runScript(chunk.c_str())) << chunk;
        EXPECT_NE(lastMessage().find(EXPIRED), std::string::npos) << chunk << "\n" << lastMessage();
    }
};

TEST_F(GraphicsScript, AGraphicsKeptPastItsCallFailsOnEveryUse)
{
    // Both names are globals, which keeps them for the chunks that follow. The loan ends when this
    // run() returns, so "kept" is already expired on the next line.
    run("kept = panel:getGraphics(); state = ui.GraphicsState(kept)");
    expectExpired("kept:fillRect(0, 0, 1, 1)");
    // Lua names a chunk run from a string after its text, so the chunk appears in its own error
    // position. This one case compares the whole message; the others look only for the shared
    // part.
    std::string expected = "[string \"kept:fillRect(0, 0, 1, 1)\"]:1: Error in Graphics_fillRect (arg 1), this 'ui::Graphics *' ";
    expected += EXPIRED;
    expected += ", which has returned";
    EXPECT_EQ(lastMessage(), expected);
    // Overloads are chosen first, so the expiry is what is reported.
    expectExpired("kept:setClip(0, 0, 1, 1)");
    expectExpired("kept:drawImage(nil, 0, 0)");
    expectExpired("kept:getColorMask()");
    // From here the kept graphics is passed as an argument and is no longer the object called. The
    // method, the constructor and the paint functions of panel, border, UI and icon must each
    // notice the expiry.
    expectExpired("state:restore(kept)");
    expectExpired("ui.GraphicsState(kept)");
    expectExpired("panel:paint(kept)");
    expectExpired("document:createLineBorder(ui.Color(0, 0, 0, 1)):paintBorder(panel, kept, 0, 0, 1, 1)");
    expectExpired("ui.PanelUi():paint(kept, panel)");
    expectExpired("ui.SpinnerIcon():paint(kept, 0, 0)");
    // It keeps its type for swig_type.
    run("assert(swig_type(kept) == 'ui::Graphics *')");
    // A new call gets a graphics of its own.
    run("local g = panel:getGraphics(); g:fillRect(0, 0, 1, 1); assert(not swig_equals(g, kept))");
}

// The graphics is taken in the chunk that creates the timer, so it has expired by the first
// firing. The counter is raised before the failing call and therefore counts firings that end in
// an error.
TEST_F(GraphicsScript, ATimerUsingAKeptGraphicsIsALoggedErrorAndKeepsFiring)
{
    run(R"lua(
        kept = panel:getGraphics()
        document:createTimer("fired = (fired or 0) + 1; kept:setColor(ui.Color(1, 0, 0, 1))", 0, 0.1, true)
    )lua");
    // Sets the manual clock to 0, 0.1 and 0.2, one firing each. Three firings and three logged
    // errors show that a failure does not stop the timer.
    for (int i = 0; i < 3; ++i) {
        runAt(0.1 * i);
    }
    EXPECT_EQ(number("fired"), 3.0);
    EXPECT_EQ(countLines(EXPIRED), 3u);
}

// Expiry follows the call that lent the graphics, not the outermost script: the nested runScript()
// has returned, so "inner" is dead while the outer chunk is still running with its own graphics.
TEST_F(GraphicsScript, AGraphicsFromAnInnerCallExpiresWhenThatCallReturns)
{
    run(R"lua(
        local outer = panel:getGraphics()
        document:runScript("inner = panel:getGraphics(); inner:setLineWidth(3)")
        local ok, message = pcall(function() inner:getLineWidth() end)
        assert(not ok and message:find("no longer valid"), message)
        -- The outer call's graphics is still lent; the inner one was a stand-in of its own.
        outer:setLineWidth(4)
        assert(outer:getLineWidth() == 4)
        assert(not swig_equals(outer, inner))
    )lua");
}

// A global bound by the document would outlast the loan, so binding is refused even while the
// graphics is still valid. The error counts the document itself as argument 1, which makes the
// pointer argument 4. The script's find() is told to search plainly, as the message contains
// characters that are special in Lua patterns.
TEST_F(GraphicsScript, ALentGraphicsCannotBeBoundToAGlobal)
{
    run(R"lua(
        local ok, message = pcall(function() document:bindGlobal("g", "_p_ui__Graphics", panel:getGraphics()) end)
        assert(not ok and message:find("Error in Document_bindGlobal (arg 4), this 'ui::Graphics *' is lent to the " ..
                                       "script only for one call and cannot be bound to a global", 1, true), message)
        assert(g == nil)
    )lua");
}

// Scripts have to expect nil here: getGraphics() on a hidden panel raises no error.
TEST_F(GraphicsScript, AHiddenPanelHasNoGraphics)
{
    harness.root().hide();
    run("assert(panel:getGraphics() == nil)");
}

// The state holds its own copy of the attributes. The graphics it was taken from has expired by
// the second chunk, yet the line width 6 can still be restored into a new one.
TEST_F(GraphicsScript, AStateOutlivesTheGraphicsItCameFrom)
{
    run(R"lua(
        local g = panel:getGraphics()
        g:setLineWidth(6)
        state = ui.GraphicsState(g)
    )lua");
    run(R"lua(
        collectgarbage()
        local g = panel:getGraphics()
        state:restore(g)
        assert(g:getLineWidth() == 6)
    )lua");
}

// The stand-in keeps its attributes when it starts afresh after many changes.
TEST(ScriptGraphics, CompactingKeepsEveryAttribute)
{
    // Each attribute gets a value that can be recognised later. The translation comes before the
    // clip, so the clip is given in moved coordinates and the checks below can tell whether both
    // survived together.
    ui::ScriptGraphics g(ui::GraphicsConfiguration{});
    g.translate(3.0f, 4.0f);
    g.setClip(0, 0, 10, 10);
    g.setClipEnabled(true);
    g.setColor(ui::Color(0.25f, 0.5f, 0.75f, 1.0f));
    g.setBlendFactors(ui::BLEND_FACTOR_ONE, ui::BLEND_FACTOR_ZERO);
    g.setColorMask(false, true, false, true);
    // Enough changes to pass the threshold more than once. The last value of i is 2 *
    // COMPACT_AFTER, which is the line width expected afterwards.
    for (uint32_t i = 0; i < 2 * ui::ScriptGraphics::COMPACT_AFTER + 1; ++i) {
        g.setLineWidth(static_cast<float>(i));
    }
    EXPECT_EQ(g.getLineWidth(), static_cast<float>(2 * ui::ScriptGraphics::COMPACT_AFTER));
    EXPECT_EQ(g.getTransform().getTranslateX(), 3.0);
    EXPECT_EQ(g.getTransform().getTranslateY(), 4.0);
    EXPECT_EQ(g.getClipBounds(), ui::Rectangle(0, 0, 10, 10));
    // Takes the translation back to 0, 0. The clip stays where it was set, so in the new
    // coordinates its corner moves from 0, 0 to 3, 4 with the size unchanged.
    g.translate(-3.0f, -4.0f);
    EXPECT_EQ(g.getClipBounds(), ui::Rectangle(3, 4, 10, 10));
    EXPECT_TRUE(g.isClipEnabled());
    EXPECT_EQ(g.getColor(), ui::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(g.getSourceBlendFactor(), ui::BLEND_FACTOR_ONE);
    EXPECT_EQ(g.getDestinationBlendFactor(), ui::BLEND_FACTOR_ZERO);
    const bool* mask = g.getColorMask();
    EXPECT_FALSE(mask[0]);
    EXPECT_TRUE(mask[1]);
    EXPECT_FALSE(mask[2]);
    EXPECT_TRUE(mask[3]);
}

} // namespace
