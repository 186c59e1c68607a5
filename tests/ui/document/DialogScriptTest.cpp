// Windows, dialogs and document windows made by a document: their component types, the
// document's dialog and frame operations with an interface file, their own documents, their
// disposal with the document, and the dialogs' script members. Windows open headless.
#include <fstream>
#include <string>

#include <unistd.h>

#include "DocumentFixture.h"
#include "platform/TopLevelWindow.h"
#include "ui/document/DocumentWindow.h"
#include "ui/widgets/windows/Dialog.h"
#include "ui/widgets/windows/Frame.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/CallDeadline.h"

namespace {

class DialogScript : public DocumentFixture {
protected:
    void SetUp() override
    {
        m_backend = platform::TopLevelWindow::getDefaultBackend();
        platform::TopLevelWindow::setDefaultBackend(platform::TopLevelWindow::BACKEND_HEADLESS);
        DocumentFixture::SetUp();
    }
    void TearDown() override
    {
        DocumentFixture::TearDown();
        EXPECT_EQ(ui::Window::getOpenWindowCount(), 0);
        platform::TopLevelWindow::setDefaultBackend(m_backend);
    }

    platform::TopLevelWindow::Backend m_backend = platform::TopLevelWindow::BACKEND_X11;
};

TEST_F(DialogScript, Passes) { runFile("dialogs.lua"); }

TEST_F(DialogScript, WindowTagsMakeTheirClassesTypedForScripts)
{
    struct Case {
        const char* tag;
        const char* typeName;
        const char* check;
    } const cases[] = {
        {"window", "_p_ui__Window", "assert(c:getTitle() == '')"},
        {"frame", "_p_ui__Frame", "assert(c:isResizable() ~= nil)"},
        {"dialog", "_p_ui__Dialog", "assert(c:isModal())"},
        {"option-pane", "_p_ui__OptionPane", "assert(c:getValue() == ui.OPTION_RESULT_UNINITIALIZED)"},
        {"document-window", "_p_ui__DocumentWindowTT_ui__Window_t", "assert(c:getDocument() ~= nil)"},
        {"document-frame", "_p_ui__DocumentWindowTT_ui__Frame_t", "assert(c:getDocument() ~= nil)"},
        {"document-dialog", "_p_ui__DocumentWindowTT_ui__Dialog_t", "assert(c:isModal() and c:getDocument() ~= nil)"},
    };
    for (const Case& c : cases) {
        ui::Component* component = document->createComponent(c.tag, c.tag);
        ASSERT_NE(component, nullptr) << c.tag;
        EXPECT_STREQ(document->getComponentType(component), c.tag);
        EXPECT_STREQ(document->getComponentSwigType(component), c.typeName);
        run(std::string("c = document:getComponentByName('") + c.tag + "') " + c.check);
    }
    // Never shown, the windows are still open until the document goes (checked on tear-down).
    EXPECT_GE(ui::Window::getOpenWindowCount(), 6);
}

TEST_F(DialogScript, ADocumentFrameRunsScriptsInItsOwnDocument)
{
    run("x = 1; f = document:createComponent('f', 'document-frame')");
    auto* frame = dynamic_cast<ui::DocumentFrame*>(document->getComponentByName("f"));
    ASSERT_NE(frame, nullptr);
    ui::Document& own = frame->getDocument();
    EXPECT_NE(&own, document.get());
    // Its document's panel fills the frame.
    EXPECT_EQ(frame->getNativePanel(), own.getNativePanel());
    EXPECT_NE(own.getNativePanel(), nullptr);
    EXPECT_TRUE(own.runScript("assert(x == nil); y = 2"));
    run("assert(y == nil)");
    run("f:getDocument():runScript('assert(y == 2)')");
}

// A loop of slow bound calls runs few Lua instructions between them, too few for the time limit's
// hook to look at the clock: each wrapped function looks on entry, so that the loop ends at the
// limit plus one call. The limit is the call's deadline, shortened here; each row counts its
// rounds in "rounds" and would run SLOW_ROUNDS of them, each taking ROUND_SECONDS or more.
struct SlowLoopCase {
    const char* name;
    const char* chunk;
};

constexpr int SLOW_ROUNDS = 20;
constexpr double ROUND_SECONDS = 0.25;
constexpr double SHORT_LIMIT = 0.5;

const SlowLoopCase SLOW_LOOP_CASES[] = {
    // Each new frame's document runs a script that waits (a slow call the limit cannot cut).
    {"document frames", "for i = 1, 20 do\n"
                        "  local frame = ui.DocumentFrame()\n"
                        "  frame:getDocument():runScript(\"os.execute('sleep 0.25')\")\n"
                        "  rounds = i\n"
                        "end"},
    // A call of the standard library takes the time; the bound call after it is the first look.
    {"bound call after a wait", "for i = 1, 20 do\n"
                                "  os.execute('sleep 0.25')\n"
                                "  document:getComponentByName('none')\n"
                                "  rounds = i\n"
                                "end"},
};

TEST_F(DialogScript, ALoopOfSlowBoundCallsEndsAtTheTimeLimit)
{
    for (const SlowLoopCase& c : SLOW_LOOP_CASES) {
        SCOPED_TRACE(c.name);
        run("rounds = 0");
        const double start = util::CallDeadline::now();
        util::CallDeadline::set(start + SHORT_LIMIT);
        const bool ran = document->runScript(c.chunk);
        util::CallDeadline::set(0.0);
        const double took = util::CallDeadline::now() - start;
        EXPECT_FALSE(ran);
        EXPECT_NE(lastMessage().find("script stopped: it ran longer than its time limit"), std::string::npos)
            << lastMessage();
        // The limit, one round, and room for a loaded machine under the sanitizers.
        EXPECT_LT(took, SHORT_LIMIT + 3.0);
        EXPECT_LE(number("rounds"), SHORT_LIMIT / ROUND_SECONDS + 1) << "rounds after the limit";
        EXPECT_LT(number("rounds"), SLOW_ROUNDS);
        ui::Window::disposeWindowsOf(&harness.root());
    }
}

TEST_F(DialogScript, DialogAndFrameOperationsReadTheirInterfaceFile)
{
    const std::string path = std::string(::testing::TempDir()) + "dialog-" + std::to_string(::getpid()) + ".xml";
    std::ofstream(path) << "<aplgui><label name='greeting' text='Hello'/><script>opened = true</script></aplgui>";
    auto owner = util::Ref<ui::Frame>::adopt(new ui::Frame());
    ui::DocumentDialog* dialog = document->createDialogForWindow("settings", owner.get(), path.c_str());
    ui::DocumentFrame* frame = document->createFrameForPanel("meter", owner->getNativePanel(), nullptr);
    ui::DocumentDialog* panelDialog = document->createDialogForPanel("about", nullptr, path.c_str());
    ui::DocumentFrame* windowFrame = document->createFrameForWindow("more", nullptr);
    for (ui::Window* window : std::initializer_list<ui::Window*>{dialog, frame, panelDialog, windowFrame}) {
        ASSERT_NE(window, nullptr);
    }
    EXPECT_EQ(document->getComponentByName("settings"), dialog);
    EXPECT_STREQ(document->getComponentType(dialog), "dialog");
    EXPECT_STREQ(document->getComponentType(frame), "frame");
    EXPECT_STREQ(document->getComponentSwigType(dialog), "_p_ui__Dialog");
    EXPECT_EQ(document->getComponentAddress(dialog), static_cast<ui::Dialog*>(dialog));
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->getOwnerPanel(), owner->getNativePanel());
    EXPECT_EQ(frame->getOwnerPanel(), owner->getNativePanel());
    // The file was read into the dialog's own document: its label and its script.
    EXPECT_NE(dialog->getDocument().getComponentByName("greeting"), nullptr);
    EXPECT_EQ(document->getComponentByName("greeting"), nullptr);
    EXPECT_TRUE(dialog->getDocument().runScript("assert(opened)"));
    EXPECT_EQ(frame->getDocument().getComponentByName("greeting"), nullptr);
    // A script sees the document's windows as dialogs and frames.
    run("d = document:getComponentByName('settings'); assert(d:isModal()); assert(d:getTitle() == '')");
    owner->dispose();
    std::remove(path.c_str());
}

} // namespace
