// An editor that closes while one of its dialogs runs modally: the dialogs end with their cancel
// answer and close, and the document goes once their runs have returned.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlDriver.h"
#include "platform/RunLoop.h"
#include "platform/TopLevelWindow.h"
#include "plg/view/BaseVstView.h"
#include "plg/view/ViewFactory.h"
#include "ui/document/Document.h"
#include "ui/support/ModalWatchdog.h"
#include "ui/widgets/windows/Dialog.h"
#include "ui/widgets/windows/Frame.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/AutoRef.h"
#include "util/ReferenceListener.h"
#include "util/WeakRef.h"

// Closes editors in headless windows and checks when their documents go: at once if no dialog runs
// modally, otherwise from the loop after the modal runs have returned. A Death listener on the
// document's native panel is the witness, since the panel's end shows the document's. Each test
// selects the headless backend before opening a view and sets X11 again at its end, because the
// choice is shared by the whole program. The function here hands LeakSanitizer the suppressions
// for the graphics driver.
extern "C" const char* __lsan_default_suppressions()
{
    return testsupport::GL_DRIVER_LEAKS;
}

namespace {

class Factory : public plg::ViewFactory {
public:
    ui::Document* createDocument(ui::NativePeerType peerType, plg::ControllerDelegate*) override
    {
        return new ui::Document(peerType);
    }
    ui::Dimension getPreferredSize() override { return ui::Dimension(100, 80); }
};

class View : public plg::BaseVstView {
public:
    explicit View(plg::ViewFactory* factory) : BaseVstView(nullptr, factory) {}
    void requestResize(int32_t, int32_t) override {}
};

// Notes when the object it watches dies.
struct Death : util::ReferenceListener {
    bool died = false;
    void removeReferences(util::WeakRef*) override { died = true; }
};

TEST(BaseVstViewModalTest, AnEditorClosedDuringNestedModalDialogsEndsThemAndGoesAfterThem)
{
    platform::TopLevelWindow::setDefaultBackend(platform::TopLevelWindow::BACKEND_HEADLESS);
    platform::RunLoop loop;
    testsupport::ModalWatchdog watchdog(loop);
    auto* factory = new Factory();
    View view(factory);
    util::release(factory);
    // The parent handle is a made-up non-null number, which will do because the headless backend
    // is selected.
    ASSERT_TRUE(view.open(reinterpret_cast<void*>(1), ui::NATIVE_PEER_TYPE_NSVIEW, false));
    ui::NativePanel* panel = view.getDocument()->getNativePanel();
    Death panelDeath;
    panel->addReferenceListener(&panelDeath);

    auto* outer = new ui::Dialog(panel, "outer");
    auto* inner = new ui::Dialog(outer, "inner");
    // Each AutoRef adds a reference before the creating one is released, so the dialogs can still
    // be questioned after the editor has disposed of them.
    util::AutoRef keepOuter(outer);
    util::AutoRef keepInner(inner);
    util::release(outer);
    util::release(inner);
    std::vector<std::string> log;
    // A modal show returns when its dialog ends, so the next step has to be queued before it. This
    // task runs inside outer's loop and queues the close, then inner->show() starts a nested loop
    // that runs it. The runs unwind from the inside: closed, inner returned, outer returned, with
    // the panel alive throughout.
    loop.post([&] {
        loop.post([&] {
            // The host closes the editor while both dialogs run.
            view.close();
            log.push_back(panelDeath.died ? "closed, panel gone" : "closed");
        });
        inner->show();
        log.push_back(panelDeath.died ? "inner returned, panel gone" : "inner returned");
    });
    outer->show();
    log.push_back(panelDeath.died ? "outer returned, panel gone" : "outer returned");
    EXPECT_EQ(log, (std::vector<std::string>{"closed", "inner returned", "outer returned"}));
    EXPECT_FALSE(view.isOpen());
    EXPECT_EQ(outer->getNativePanel(), nullptr) << "disposed with the editor";
    EXPECT_EQ(inner->getNativePanel(), nullptr);
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 0);

    // With no modal run left on the stack, one turn of the loop is enough to let the document go.
    loop.runOnce(0.0);
    EXPECT_TRUE(panelDeath.died) << "the document went from the top of the loop";
    platform::TopLevelWindow::setDefaultBackend(platform::TopLevelWindow::BACKEND_X11);
}

TEST(BaseVstViewModalTest, AnEditorClosedWithoutModalRunsGoesAtOnceWithItsWindows)
{
    platform::TopLevelWindow::setDefaultBackend(platform::TopLevelWindow::BACKEND_HEADLESS);
    platform::RunLoop loop;
    auto* factory = new Factory();
    View view(factory);
    util::release(factory);
    ASSERT_TRUE(view.open(reinterpret_cast<void*>(1), ui::NATIVE_PEER_TYPE_NSVIEW, false));
    ui::NativePanel* panel = view.getDocument()->getNativePanel();
    Death panelDeath;
    panel->addReferenceListener(&panelDeath);
    auto* frame = new ui::Frame(panel);
    util::AutoRef keep(frame);
    util::release(frame);
    frame->show();
    view.close();
    // No turn of the loop lies between the close and this check, so the document must have died
    // inside close itself.
    EXPECT_TRUE(panelDeath.died);
    EXPECT_FALSE(frame->isShowing());
    EXPECT_EQ(ui::Window::getOpenWindowCount(), 0);
    platform::TopLevelWindow::setDefaultBackend(platform::TopLevelWindow::BACKEND_X11);
}

} // namespace
