// Windows, frames and dialogs through the ui module, in headless top-level windows.

#include "DocumentFixture.h"
#include "platform/TopLevelWindow.h"
#include "ui/widgets/windows/Window.h"

namespace {

class WindowScript : public DocumentFixture {
protected:
    void SetUp() override
    {
        platform::TopLevelWindow::setDefaultBackend(platform::TopLevelWindow::BACKEND_HEADLESS);
        DocumentFixture::SetUp();
    }
    void TearDown() override
    {
        DocumentFixture::TearDown();
        EXPECT_EQ(ui::Window::getOpenWindowCount(), 0);
        platform::TopLevelWindow::setDefaultBackend(platform::TopLevelWindow::BACKEND_X11);
    }
};

TEST_F(WindowScript, TheFamilyAsScriptsSeeIt)
{
    runFile("windows.lua");
}

// A window that a script forgets stays open (its native window holds it) until its panel goes.
TEST_F(WindowScript, AWindowLeftOpenByAScriptClosesWithItsPanel)
{
    run(R"(
        local dialog = ui.Dialog(panel, "left open", false)
        dialog:show()
        dialog = nil
        collectgarbage()
        collectgarbage()
    )");
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 1);
    ui::Window::disposeWindowsOf(&harness.root());
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 0);
}

// A window made without an owner while the script runs is opened for the script's panel, and
// closes with it.
TEST_F(WindowScript, AWindowMadeWithoutAnOwnerOpensForTheScriptsPanel)
{
    run(R"(
        local frame = ui.Frame()
        frame:show()
    )");
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 1);
    ui::Window::disposeWindowsOf(&harness.root());
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 0);
}

} // namespace
