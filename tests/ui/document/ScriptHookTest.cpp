// Script hooks: listeners and actions calling named Lua globals, script timers on the manual
// clock, and a document destroyed while they are live.

#include "DocumentFixture.h"
#include "bindings/state.h"
#include "ui/core/ActionEvent.h"
#include "ui/core/EventDispatcher.h"
#include "ui/core/Global.h"
#include "ui/core/KeyboardFocusManager.h"
#include "ui/core/MouseEvent.h"
#include "ui/platform/Timer.h"
#include "ui/widgets/panes/Panel.h"
#include "util/RefCount.h"

namespace {

using ScriptHook = DocumentFixture;

void dispatch(test::TreeHarness& harness, uint32_t id)
{
    harness.global().getEventDispatcher()->dispatchMouseEvent(harness.root(), id, 0.0, 0, ui::Point(10, 10), 1);
}

TEST_F(ScriptHook, AMouseListenerCallsItsFunctionForItsEventIdOnly)
{
    run(R"(
        presses = 0
        function onPress(event)
          presses = presses + 1
          assert(swig_type(event) == "ui::MouseEvent *")
          assert(event:getId() == ui.MOUSE_EVENT_TYPE_PRESSED)
          assert(event:getSource() == target)
        end
        target = document:createComponent("target", "panel")
        target:setBounds(0, 0, 100, 100)
        panel:add(target)
        target:addMouseListener(document:createMouseListener("onPress", ui.MOUSE_EVENT_TYPE_PRESSED))
    )");
    for (uint32_t id : {ui::MOUSE_EVENT_TYPE_PRESSED, ui::MOUSE_EVENT_TYPE_RELEASED, ui::MOUSE_EVENT_TYPE_CLICKED,
                        ui::MOUSE_EVENT_TYPE_PRESSED}) {
        dispatch(harness, id);
    }
    EXPECT_EQ(number("presses"), 2.0);
}

TEST_F(ScriptHook, AMissingFunctionIsLoggedOnEachEventUntilItIsDefined)
{
    run(R"(
        target = document:createComponent("target", "panel")
        target:setBounds(0, 0, 100, 100)
        panel:add(target)
        target:addMouseListener(document:createMouseListener("later", ui.MOUSE_EVENT_TYPE_RELEASED))
    )");
    dispatch(harness, ui::MOUSE_EVENT_TYPE_RELEASED);
    dispatch(harness, ui::MOUSE_EVENT_TYPE_RELEASED);
    EXPECT_EQ(countLines("attempt to call a nil value"), 2u);
    EXPECT_EQ(lua_gettop(document->getState()), 0);
    run("function later(event) calls = (calls or 0) + 1 end");
    dispatch(harness, ui::MOUSE_EVENT_TYPE_RELEASED);
    EXPECT_EQ(number("calls"), 1.0);
}

TEST_F(ScriptHook, AFailingListenerLeavesTheStackAsFoundAtAnyReportingLevel)
{
    run(R"(
        function fails(event) error({}) end
        target = document:createComponent("target", "panel")
        target:setBounds(0, 0, 100, 100)
        panel:add(target)
        target:addMouseListener(document:createMouseListener("fails", ui.MOUSE_EVENT_TYPE_PRESSED))
    )");
    const int previous = util::Log::getReportingLevel();
    util::Log::setReportingLevel(0);
    for (int i = 0; i < 50; ++i) {
        dispatch(harness, ui::MOUSE_EVENT_TYPE_PRESSED);
    }
    util::Log::setReportingLevel(previous);
    EXPECT_EQ(lua_gettop(document->getState()), 0);
    dispatch(harness, ui::MOUSE_EVENT_TYPE_PRESSED);
    EXPECT_EQ(lastMessage(), "(error object is a table value)");
}

TEST_F(ScriptHook, AnActionCallsItsFunctionWithTheEvent)
{
    run(R"(
        function onAction(event) command = event:getActionCommand() end
        action = document:createAction("onAction")
    )");
    run("action:actionPerformed(ui.ActionEvent(document:createComponent('source', 'panel'), 0, 0, 'go'))");
    lua_State* L = document->getState();
    lua_getglobal(L, "command");
    EXPECT_STREQ(lua_tostring(L, -1), "go");
    lua_pop(L, 1);
}

TEST_F(ScriptHook, HooksWithoutAFunctionNameAreRefused)
{
    run(R"(
        assert(document:createAction(nil) == nil)
        assert(document:createMouseListener("", ui.MOUSE_EVENT_TYPE_PRESSED) == nil)
        assert(document:createFocusListener(nil, ui.FOCUS_EVENT_TYPE_GAINED) == nil)
        assert(document:createMouseMotionListener(nil, ui.MOUSE_EVENT_TYPE_MOVED) == nil)
        assert(document:createTimer(nil, 0, 1, false) == nil)
    )");
    EXPECT_NE(lastMessage().find("refused"), std::string::npos) << lastMessage();
}

TEST_F(ScriptHook, ATimerRunsItsChunkOnTheClock)
{
    run("timer = document:createTimer('ticks = (ticks or 0) + 1', 0.5, 0.25, true)");
    runAt(0.4);
    EXPECT_EQ(number("ticks"), -1.0);
    runAt(0.5);
    EXPECT_EQ(number("ticks"), 1.0);
    runAt(0.75);
    EXPECT_EQ(number("ticks"), 2.0);
    run("timer:cancel()");
    runAt(2.0);
    EXPECT_EQ(number("ticks"), 2.0);
}

TEST_F(ScriptHook, AFailingTimerIsLoggedOnEveryFiringAndKeepsFiring)
{
    run("document:createTimer('fired = (fired or 0) + 1; error(\"tick failed\")', 0, 0.1, true)");
    for (int i = 0; i < 3; ++i) {
        runAt(0.1 * i);
    }
    EXPECT_EQ(number("fired"), 3.0);
    EXPECT_EQ(countLines("tick failed"), 3u);
}

TEST_F(ScriptHook, ATimerStoppedByTheTimeLimitIsCancelledSoThatItStallsOnce)
{
    run("document:createTimer('stalls = (stalls or 0) + 1; while true do end', 0, 0.1, true)");
    run("document:createTimer('ticks = (ticks or 0) + 1', 0, 0.1, true)");
    for (int i = 0; i < 4; ++i) {
        runAt(0.1 * i);
    }
    EXPECT_EQ(number("stalls"), 1.0);
    EXPECT_EQ(number("ticks"), 4.0);
    EXPECT_EQ(countLines("script stopped: it ran longer than its time limit"), 1u);
    EXPECT_EQ(countLines("Document: timer cancelled: its script ran longer than its time limit."), 1u);
    // The state goes on working.
    run("after = 1");
    EXPECT_EQ(number("after"), 1.0);
}

// A tick just under the limit stalls the host's loop each time: three in a row more than a
// quarter of the limit cancel the timer; a short tick between long ones starts the count again.
TEST_F(ScriptHook, ATimerWhoseTicksKeepUsingMostOfTheLimitIsCancelled)
{
    // A long tick waits on the wall clock (sleep), as a tick that blocks would.
    const double busy = bindings::DEFAULT_TIME_LIMIT / 4 + 0.1;
    run("busy = 'sleep " + std::to_string(busy) + "'\n"
        "pattern = {true, true, false, true, true, true, true}\n"
        "document:createTimer([[ticks = (ticks or 0) + 1\n"
        "  if pattern[ticks] then os.execute(busy) end]], 0, 0.1, true)");
    for (int i = 0; i < 7; ++i) {
        runAt(0.1 * i);
    }
    EXPECT_EQ(number("ticks"), 6.0) << "cancelled after the third long tick in a row";
    EXPECT_EQ(countLines("Document: timer cancelled: 3 ticks in a row each took more than a quarter of the time limit."),
        1u);
}

TEST(ScriptTimer, WithoutRunLoopThereIsNoTimer)
{
    ui::Document document(ui::NATIVE_PEER_TYPE_HIVIEW);
    EXPECT_TRUE(document.runScript("assert(document:createTimer('x = 1', 0, 1, false) == nil)"));
}

TEST_F(ScriptHook, TheDocumentGoesWithTimersListenersAndFocusLive)
{
    auto* outside = new ui::Panel();
    outside->setBounds(0, 0, 50, 50);
    ASSERT_TRUE(document->bindGlobal("outside", "_p_ui__Panel", outside));
    run(R"(
        function onLost(event)
          util.Log_log(1, "focus lost")
          document:createComponent("late", "panel")
          document:createTimer("x = 1", 0, 1, false)
          document:createFocusListener("onLost", ui.FOCUS_EVENT_TYPE_LOST)
        end
        local root = panel
        for i = 1, 2 do
          local p = document:createComponent("focusable" .. i, "panel")
          p:setBounds(0, 0, 20, 20)
          p:setFocusable(true)
          root:add(p)
          p:addFocusListener(document:createFocusListener("onLost", ui.FOCUS_EVENT_TYPE_LOST))
        end
        outside:addMouseListener(document:createMouseListener("onLost", ui.MOUSE_EVENT_TYPE_PRESSED))
        document:createTimer("ticks = (ticks or 0) + 1", 0, 0.1, true)
        document:getComponentByName("focusable1"):requestFocusInWindow()
    )");
    runAt(0.0);
    ui::KeyboardFocusManager& focus = harness.global().focus();
    ASSERT_NE(focus.getFocusOwner(), nullptr);
    run("document:getComponentByName('focusable2'):requestFocusInWindow()");
    runAt(0.05);
    EXPECT_EQ(countLines("focus lost"), 1u);
    EXPECT_EQ(outside->getMouseListenerCount(), 1u);

    const size_t before = s_lines.size();
    document.reset();
    // Teardown took the focused component away without a script running.
    for (size_t i = before; i < s_lines.size(); ++i) {
        EXPECT_EQ(s_lines[i].find("focus lost"), std::string::npos) << s_lines[i];
    }
    EXPECT_EQ(outside->getMouseListenerCount(), 0u);
    EXPECT_EQ(outside->getRefCount(), 1);
    runAt(5.0);
    util::release(outside);
}

} // namespace

namespace {

TEST_F(ScriptHook, AScriptCannotMakeHooksWithoutBound)
{
    run(R"(
        made = 0
        while document:createAction("f") ~= nil do
          made = made + 1
          if made > 70000 then break end
        end
    )");
    EXPECT_EQ(number("made"), static_cast<double>(ui::Document::MAX_OBJECTS));
    EXPECT_EQ(lastMessage(), "Document: creating an action refused: the document holds 65536 already.");
}

} // namespace

namespace {

// An event lives only for the dispatch that hands it to the hook: kept longer, every use is a
// Lua error.
TEST_F(ScriptHook, AnEventKeptPastItsHookFailsOnEveryUse)
{
    run(R"lua(
        function onPress(event)
          kept = event
          assert(kept:getId() == ui.MOUSE_EVENT_TYPE_PRESSED)
          bound = pcall(document.bindGlobal, document, "global", "_p_ui__MouseEvent", event)
        end
        target = document:createComponent("target", "panel")
        target:setBounds(0, 0, 100, 100)
        panel:add(target)
        target:addMouseListener(document:createMouseListener("onPress", ui.MOUSE_EVENT_TYPE_PRESSED))
    )lua");
    dispatch(harness, ui::MOUSE_EVENT_TYPE_PRESSED);
    EXPECT_FALSE(document->runScript("kept:getX()"));
    EXPECT_NE(lastMessage().find("Error in MouseEvent_getX (arg 1), this 'ui::MouseEvent *' is no longer valid"),
              std::string::npos)
        << lastMessage();
    run("assert(bound == false and global == nil)");
    EXPECT_FALSE(document->runScript("kept:consume()"));
    EXPECT_NE(lastMessage().find("is no longer valid"), std::string::npos) << lastMessage();
}

// A hook that fires while the script's memory is used up is a logged error, not the end of
// the host; once memory is free again the hook runs.
TEST_F(ScriptHook, AHookFiringWithTheMemoryUsedUpIsALoggedError)
{
    run(R"lua(
        function onPress(event) presses = (presses or 0) + 1 end
        target = document:createComponent("target", "panel")
        target:setBounds(0, 0, 100, 100)
        panel:add(target)
        target:addMouseListener(document:createMouseListener("onPress", ui.MOUSE_EVENT_TYPE_PRESSED))
    )lua");
    // The filling script itself may run out of memory at its end; the memory limit ends it, not
    // the time limit, however busy the machine.
    lua_State* L = document->getState();
    ASSERT_EQ(luaL_loadstring(L, R"lua(
        filler = {}
        for _, size in ipairs({1000000, 10000, 100, 1}) do
          pcall(function() while true do filler[#filler + 1] = string.rep("x", size) .. #filler end end)
        end
    )lua"), 0);
    bindings::protectedCall(L, 0, 0, 600.0);
    const size_t before = s_lines.size();
    dispatch(harness, ui::MOUSE_EVENT_TYPE_PRESSED);
    EXPECT_GT(s_lines.size(), before);
    EXPECT_NE(lastMessage().find("not enough memory"), std::string::npos) << lastMessage();
    lua_pushnil(L);
    lua_setglobal(L, "filler");
    lua_gc(L, LUA_GCCOLLECT, 0);
    dispatch(harness, ui::MOUSE_EVENT_TYPE_PRESSED);
    EXPECT_EQ(number("presses"), 1.0);
}

} // namespace

namespace {

// A hook made by a second document and kept by this document's script outlives that document:
// used afterwards, directly or from a listener list, it does nothing and says so once; dropped,
// it leaves the listener list.
struct KeptHook {
    const char* name;
    const char* make;    // a hook of "other" calling "onEvent"
    const char* attach;  // adds "hook" to "target", or nothing
    const char* trigger; // calls "hook" directly
    uint32_t dispatched; // or the mouse event dispatched to reach it through "target" (0: none)
    const char* count;   // the listener count of "target" that holds it, or null
};

const KeptHook KEPT_HOOKS[] = {
    {"action", "other:createAction('onEvent')", "", "hook:actionPerformed(ui.ActionEvent(target, 0, 0, 'go'))", 0,
     nullptr},
    {"focus listener", "other:createFocusListener('onEvent', ui.FOCUS_EVENT_TYPE_GAINED)", "",
     "hook:focusGained(ui.FocusEvent(target, ui.FOCUS_EVENT_TYPE_GAINED))", 0, nullptr},
    {"mouse listener", "other:createMouseListener('onEvent', ui.MOUSE_EVENT_TYPE_PRESSED)", "target:addMouseListener(hook)",
     "", ui::MOUSE_EVENT_TYPE_PRESSED, "getMouseListenerCount"},
    {"mouse-motion listener", "other:createMouseMotionListener('onEvent', ui.MOUSE_EVENT_TYPE_MOVED)",
     "target:addMouseMotionListener(hook)",
     "hook:mouseMoved(ui.MouseEvent(target, ui.MOUSE_EVENT_TYPE_MOVED, 0, 0, 1, 1, 0, false))", 0,
     "getMouseMotionListenerCount"},
};

TEST_F(ScriptHook, AHookKeptPastItsDocumentDoesNothingAndSaysSoOnce)
{
    for (const KeptHook& kept : KEPT_HOOKS) {
        SCOPED_TRACE(kept.name);
        run(R"(
            target = document:createComponent(nil, "panel")
            target:setBounds(0, 0, 100, 100)
            panel:add(target)
            other = ui.Document(ui.NATIVE_PEER_TYPE_HIVIEW)
            assert(other:runScript("function onEvent(event) calls = (calls or 0) + 1 end"))
        )");
        if (kept.count != nullptr) {
            run(std::string("listeners = target:") + kept.count + "()");
        }
        run(std::string("hook = ") + kept.make + "\n" + kept.attach);
        const auto fire = [&]() {
            if (kept.dispatched != 0) {
                dispatch(harness, kept.dispatched);
            } else {
                run(kept.trigger);
            }
        };
        fire();
        run("assert(other:runScript('assert(calls == 1)'), 'the hook calls its document')");

        run("other = nil; collectgarbage(); collectgarbage()");
        const size_t before = s_lines.size();
        fire();
        fire();
        EXPECT_EQ(countLines("outlived its document and does nothing"), 1u);
        EXPECT_EQ(s_lines.size(), before + 1);

        if (kept.count != nullptr) {
            run(std::string("assert(target:") + kept.count + "() == listeners + 1)");
            run("hook = nil; collectgarbage(); collectgarbage()");
            run(std::string("assert(target:") + kept.count + "() == listeners, 'dropped, it leaves the list')");
        }
        run("hook = nil; panel:remove(target); target = nil; collectgarbage()");
        s_lines.clear();
    }
}

// The document's own reference keeps a hook that only a listener list holds.
TEST_F(ScriptHook, AHookWhoseWrapperIsCollectedStillCalls)
{
    run(R"(
        function onPress(event) presses = (presses or 0) + 1 end
        target = document:createComponent("target", "panel")
        target:setBounds(0, 0, 100, 100)
        panel:add(target)
        target:addMouseListener(document:createMouseListener("onPress", ui.MOUSE_EVENT_TYPE_PRESSED))
        collectgarbage()
        collectgarbage()
    )");
    dispatch(harness, ui::MOUSE_EVENT_TYPE_PRESSED);
    EXPECT_EQ(number("presses"), 1.0);
}

} // namespace

namespace {

// A document deletes its timers with it, so a script of another document, which could keep one
// past it, gets none; the document's own scripts still do.
TEST_F(ScriptHook, OnlyADocumentsOwnScriptsMakeItsTimers)
{
    run(R"lua(
        other = ui.Document(ui.NATIVE_PEER_TYPE_HIVIEW)
        local ok, message = pcall(function() kept = other:createTimer("x = 1", 0, 0.1, true) end)
        assert(not ok and kept == nil, "refused")
        assert(message:find("Error in Document_createTimer, a document's timers are made only by its own scripts", 1, true),
               message)
        assert(other:runScript("timer = document:createTimer('ticks = (ticks or 0) + 1', 0, 0.1, true)"))
    )lua");
    runAt(0.0);
    run("assert(other:runScript('assert(ticks == 1)'))");
    run("other = nil; collectgarbage(); collectgarbage()");
    runAt(0.1);
    EXPECT_EQ(number("ticks"), -1.0);
}

} // namespace

namespace {

// A second document dropped by this document's script while a script of its own runs (its
// timer or its hook reached this document's action) goes once that run returns: the run goes on
// with its document and state alive.
struct DroppedWhileRunning {
    const char* name;
    const char* start; // makes "other" run "dropsTwice" in its state, from C++
    double time;       // when to run the loop, or -1 to dispatch a press to "target"
};

const DroppedWhileRunning DROPPED_WHILE_RUNNING[] = {
    {"timer", "assert(other:runScript('document:createTimer([[dropsTwice()]], 0, 1, false)'))", 0.0},
    {"hook", "target:addMouseListener(other:createMouseListener('dropsTwice', ui.MOUSE_EVENT_TYPE_PRESSED))", -1.0},
};

TEST_F(ScriptHook, ADocumentDroppedWhileItsScriptRunsGoesWhenTheRunReturns)
{
    for (const DroppedWhileRunning& dropped : DROPPED_WHILE_RUNNING) {
        SCOPED_TRACE(dropped.name);
        run(R"lua(
            drops = 0
            function dropOther(event) drops = drops + 1; other = nil; collectgarbage(); collectgarbage() end
            target = document:createComponent(nil, "panel")
            target:setBounds(0, 0, 100, 100)
            panel:add(target)
            other = ui.Document(ui.NATIVE_PEER_TYPE_HIVIEW)
            other:bindGlobal("drop", "_p_ui__Action", document:createAction("dropOther"))
            assert(other:runScript([[
              function dropsTwice()
                drop:actionPerformed(ui.ActionEvent(nil, 0, 0, "x"))
                assert(document:createComponent("late", "panel") ~= nil)
                drop:actionPerformed(ui.ActionEvent(nil, 0, 0, "x"))
              end
            ]]))
        )lua");
        run(dropped.start);
        if (dropped.time >= 0.0) {
            runAt(dropped.time);
        } else {
            dispatch(harness, ui::MOUSE_EVENT_TYPE_PRESSED);
        }
        EXPECT_EQ(number("drops"), 2.0);
        run("assert(other == nil); panel:remove(target); target = nil; collectgarbage()");
    }
}

// What a script keeps of another document (its panel, components, fonts) is reference counted
// and stays usable after that document is gone.
TEST_F(ScriptHook, WhatAScriptKeepsOfAGoneDocumentStaysUsable)
{
    run(R"lua(
        local other = ui.Document(ui.NATIVE_PEER_TYPE_NSVIEW)
        local kept = {other:getNativePanel(), other:createComponent("c", "panel"), other:createFont("Sans", 0, 10)}
        assert(#kept == 3)
        other = nil
        collectgarbage()
        collectgarbage()
        assert(kept[1]:getContentPane() ~= nil)
        kept[1]:repaint()
        kept[2]:setBounds(0, 0, 10, 10)
        assert(kept[2]:getWidth() == 10)
        assert(kept[3]:getSize() == 10)
    )lua");
}

} // namespace
