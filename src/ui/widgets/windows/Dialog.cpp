#include "ui/widgets/windows/Dialog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/TopLevelWindow.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/CallDeadline.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

namespace {

// Modal runs going on in this thread.
thread_local int t_modalDepth = 0;
// Seconds spent in the outermost modal runs of this thread.
thread_local double t_modalWait = 0.0;
std::atomic<Dialog::ModalRunHook> s_modalRunHook{nullptr};

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

Dialog::Dialog() : Window(KIND_DIALOG) { init(nullptr, true); }

Dialog::Dialog(NativePanel* owner, const char* title, bool modal) : Window(owner, KIND_DIALOG) { init(title, modal); }

Dialog::Dialog(Window* owner, const char* title, bool modal) : Window(owner, KIND_DIALOG) { init(title, modal); }

Dialog::Dialog(const char* title, bool modal) : Window(KIND_DIALOG) { init(title, modal); }

Dialog::~Dialog() = default;

void Dialog::init(const char* title, bool modal)
{
    m_modal = modal;
    m_loopIdle = true;
    setTitle(title);
    addWindowListener(this);
}

int Dialog::getModalRunDepth() { return t_modalDepth; }

double Dialog::getModalWaitSeconds() { return t_modalWait; }

void Dialog::setModalRunHook(ModalRunHook hook) { s_modalRunHook.store(hook); }

// Ends this dialog's run: its loop returns once control is back in it. Nothing when none runs.
void Dialog::stopModal()
{
    if (m_modal && !m_loopIdle) {
        m_loopIdle = true;
        if (platform::RunLoop* loop = platform::RunLoop::current()) {
            // Wakes the loop's wait, so that the run notices.
            loop->post([] {});
        }
    }
}

void Dialog::dispose()
{
    stopModal();
    Window::dispose();
}

void Dialog::hide()
{
    stopModal();
    Window::hide();
}

void Dialog::fitOnScreen()
{
    const Rectangle bounds = getBounds();
    const Dimension packed = getPackedSize();
    double width = std::max(bounds.width, packed.width);
    double height = std::max(bounds.height, packed.height);
    double x = bounds.x;
    double y = bounds.y;
    const platform::ScreenSize screen = platform::getMainScreenSize();
    if (screen.widthPixels > 0 && screen.heightPixels > 0) {
        width = std::min(width, static_cast<double>(screen.widthPixels));
        height = std::min(height, static_cast<double>(screen.heightPixels));
        x = std::clamp(x, 0.0, screen.widthPixels - width);
        y = std::clamp(y, 0.0, screen.heightPixels - height);
    }
    if (x != bounds.x || y != bounds.y || width != bounds.width || height != bounds.height) {
        UTIL_LOG(util::LOG_LEVEL_INFO) << "Dialog: moved to " << x << ", " << y << " and sized " << width << " x "
                                       << height << ", inside the screen and around its content.";
        setBounds(Rectangle(x, y, width, height));
    }
}

bool Dialog::isEditorClosing() const
{
    NativePanel* owner = getOwnerPanel();
    return owner != nullptr ? owner->isClosing() : NativePanel::isAnyClosing();
}

bool Dialog::callHasTimeLeft(const char* step)
{
    if (util::CallDeadline::get() <= 0.0 || util::CallDeadline::limit(1.0) > 0.0) {
        return true;
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "Dialog: the calling script has no time left " << step
                                      << "; the dialog is answered with cancel.";
    return false;
}

void Dialog::show()
{
    platform::TopLevelWindow* window = getNativeWindow()->getWindow();
    if (!m_modal) {
        if (window != nullptr) {
            fitOnScreen();
        }
        Window::show();
        return;
    }
    if (window == nullptr || !m_loopIdle) {
        return;
    }
    if (isEditorClosing()) {
        // Whoever closes the editor waits for this run to return: it returns unanswered (cancel).
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Dialog: the editor is closing; the dialog is answered with cancel.";
        return;
    }
    if (!callHasTimeLeft("to show it")) {
        return;
    }
    fitOnScreen();
    platform::RunLoop* loop = platform::RunLoop::current();
    if (loop == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Dialog: no run loop on this thread; the dialog is shown without a "
                                             "modal run.";
        window->makeKeyAndOrderFront();
        return;
    }
    // Whoever stops the run may release the dialog; it lives until the run has returned.
    const util::Ref<Dialog> keep(this);
    m_loopIdle = false;
    window->makeKeyAndOrderFront();
    // The set-up (layout, content made by scripts, the window shown) may have used up the call.
    if (!callHasTimeLeft("once it is shown")) {
        m_loopIdle = true;
        Window::hide();
        return;
    }
    const ModalRunHook hook = s_modalRunHook.load();
    if (hook != nullptr) {
        hook(true);
    }
    const double start = steadySeconds();
    ++t_modalDepth;
    // Each dialog waits for its own stop, so that an outer dialog stopped while an inner one
    // runs returns once the inner one has.
    while (!m_loopIdle) {
        loop->runOnce(std::numeric_limits<double>::infinity());
    }
    if (--t_modalDepth == 0) {
        t_modalWait += steadySeconds() - start;
    }
    if (hook != nullptr) {
        hook(false);
    }
}

void Dialog::windowActivated(WindowEvent&) {}
void Dialog::windowClosed(WindowEvent&) {}
void Dialog::windowClosing(WindowEvent&) { stopModal(); }
void Dialog::windowDeactivated(WindowEvent&) {}
void Dialog::windowDeiconified(WindowEvent&) {}
void Dialog::windowIconified(WindowEvent&) {}
void Dialog::windowOpened(WindowEvent&) {}

} // namespace ui
