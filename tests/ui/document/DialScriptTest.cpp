// A dial driven by scripts: the dial script, and a dial that a script makes and listens to,
// turned by the mouse through the panel's dispatcher.

#include <cmath>

#include "DocumentFixture.h"
#include "ui/core/Event.h"
#include "ui/core/EventDispatcher.h"
#include "ui/core/Global.h"

namespace {

using DialScript = DocumentFixture;

TEST_F(DialScript, Passes)
{
    runFile("dial.lua");
    // One message per ignored call: four bad ticks and the angle that is not a number.
    EXPECT_EQ(countLines("Dial::set") + countLines("DialModel::set"), 5u);
}

// The point at the angle (degrees, counter-clockwise on the screen) around the centre of a
// 100 x 100 dial at the origin.
ui::Point pointAt(double degrees)
{
    const double radians = degrees * M_PI / 180.0;
    return ui::Point(static_cast<int>(std::lround(50.0 + 40.0 * std::cos(radians))),
                     static_cast<int>(std::lround(50.0 - 40.0 * std::sin(radians))));
}

TEST_F(DialScript, AScriptsDialTurnsAndCallsItsAction)
{
    run(R"(
        actions = 0
        function onTurn(event)
          actions = actions + 1
          command = event:getActionCommand()
          selected = knob:getSelectedTick()
        end
        knob = ui.Dial()
        knob:setTickCount(4)
        for tick = 0, 3 do knob:setTickAngle(tick, tick * 90) end
        knob:setSelectedTick(1)
        knob:setActionCommand("gain")
        knob:setBounds(0, 0, 100, 100)
        knob:addActionListener(document:createAction("onTurn"))
        panel:add(knob)
    )");
    ui::EventDispatcher& dispatcher = *harness.global().getEventDispatcher();
    dispatcher.dispatchMouseEvent(harness.root(), ui::MOUSE_EVENT_TYPE_PRESSED, 0.0, 0, pointAt(30.0), 1);
    dispatcher.dispatchMouseMotionEvent(harness.root(), ui::MOUSE_EVENT_TYPE_DRAGGED, 0.0, 0, pointAt(125.0), 1);
    EXPECT_EQ(number("actions"), 0.0);
    dispatcher.dispatchMouseEvent(harness.root(), ui::MOUSE_EVENT_TYPE_RELEASED, 0.0, 0, pointAt(125.0), 1);
    EXPECT_EQ(number("actions"), 1.0);
    // +95 degrees from tick 1 (90) reach tick 2 (180), selected before the action is told.
    EXPECT_EQ(number("selected"), 2.0);
    run("assert(command == 'gain', tostring(command))");
}

} // namespace
