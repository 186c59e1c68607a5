#include "plg/view/BaseVstView.h"

#include <memory>

#include "platform/RunLoop.h"
#include "platform/RunLoopTimer.h"
#include "platform/X11PeerView.h"
#include "plg/ControllerDelegate.h"
#include "plg/view/ViewFactory.h"
#include "ui/core/ComponentEvent.h"
#include "ui/core/Event.h"
#include "ui/core/EventDispatcher.h"
#include "ui/core/Global.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/RepaintManager.h"
#include "ui/document/Document.h"
#include "ui/widgets/windows/CocoaPanel.h"
#include "ui/widgets/windows/Dialog.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/Log.h"

namespace plg {

BaseVstView::BaseVstView(ControllerDelegate* delegate, ViewFactory* factory) : m_delegate(delegate), m_factory(factory)
{
}

BaseVstView::~BaseVstView() { close(); }

bool BaseVstView::open(void* parent, ui::NativePeerType kind, bool x11Child)
{
    if (parent == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BaseVstView: no window specified.";
        return false;
    }
    if (m_document != nullptr) {
        close();
    }
    if (m_factory) {
        m_document = m_factory->createDocument(kind, m_delegate.get());
    }
    if (m_document == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BaseVstView: failed to create a document.";
        return false;
    }
    ui::NativePanel* panel = m_document->getNativePanel();
    if (panel == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BaseVstView: failed to create a native panel.";
        close();
        return false;
    }
    ui::CocoaPanel* view = panel->getView();
    if (view == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BaseVstView: failed to initialize view.";
        close();
        return false;
    }
    if (x11Child) {
        // The child window takes the panel's current extent, else the editor's preferred size.
        int32_t width = 0;
        int32_t height = 0;
        const ui::Rectangle bounds = panel->getNativeBounds();
        if (bounds.getWidth() > 0 && bounds.getHeight() > 0) {
            width = bounds.getWidth();
            height = bounds.getHeight();
        } else {
            const ui::Dimension size = m_factory->getPreferredSize();
            width = size.getWidth();
            height = size.getHeight();
        }
        auto peer = std::make_unique<platform::X11PeerView>();
        platform::X11PeerView* x11 = peer.get();
        x11->setFrame({0.0, 0.0, static_cast<double>(width), static_cast<double>(height)});
        view->setPeerView(std::move(peer));
        if (!x11->attach(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(parent)))) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "BaseVstView: failed to initialize view.";
            close();
            return false;
        }
    }
    panel->addComponentListener(this);
    panel->validate();
    panel->repaint();
    m_loop = platform::RunLoop::current();
    if (m_delegate && m_loop != nullptr) {
        m_notice = std::make_shared<Notice>();
        m_notice->open = true;
        m_delegate->addChangeListener(this);
    }
    UTIL_LOG(util::LOG_LEVEL_DEBUG) << "BaseVstView::open(): this=" << static_cast<void*>(this) << " success=" << 1;
    return true;
}

namespace {

// Deletes the document from the top of the loop, once no modal run of a dialog is going on: a
// dialog's run that the editor's closing ended still has the script that showed it below.
void deleteAfterModalRuns(ui::Document* document, platform::RunLoop& loop)
{
    loop.post([document, &loop] {
        if (ui::Dialog::getModalRunDepth() == 0) {
            delete document;
            return;
        }
        // The loop keeps the armed timer; the caller's reference goes at once.
        const auto retry = util::Ref<platform::RunLoopTimer>::adopt(
            loop.addTimer(0.01, 0.0, false, [document, &loop] { deleteAfterModalRuns(document, loop); }));
    });
}

} // namespace

void BaseVstView::close()
{
    ui::Document* document = takeDocument();
    platform::RunLoop* loop = platform::RunLoop::current();
    if (document != nullptr && ui::Dialog::getModalRunDepth() > 0 && loop != nullptr) {
        UTIL_LOG(util::LOG_LEVEL_INFO) << "BaseVstView: the editor closed during a modal dialog; its document goes "
                                          "once the dialog's run has returned.";
        deleteAfterModalRuns(document, *loop);
        return;
    }
    delete document;
}

ui::Document* BaseVstView::takeDocument()
{
    ui::Document* document = m_document;
    if (document == nullptr) {
        return nullptr;
    }
    m_document = nullptr;
    if (m_notice) {
        // No notice is posted after this; one posted already finds the view closed.
        m_delegate->removeChangeListener(this);
        m_notice->open = false;
        m_notice.reset();
    }
    if (ui::NativePanel* panel = document->getNativePanel()) {
        panel->removeComponentListener(this);
        // The editor's windows close with it at once; a modal dialog among them ends its run
        // with its cancel answer.
        ui::Window::disposeWindowsOf(panel);
    }
    return document;
}

void BaseVstView::controllerChanged()
{
    // Under the delegate's listener lock, which removeChangeListener takes: the view and its
    // notice are there.
    if (m_notice->posted.exchange(true)) {
        return;
    }
    m_loop->post([this, notice = m_notice] {
        notice->posted = false;
        if (notice->open) {
            showChanges();
        }
    });
}

void BaseVstView::showChanges()
{
    if (m_document == nullptr) {
        return;
    }
    m_document->runScript("if type(controllerChanged) == 'function' then controllerChanged() end");
    ui::NativePanel* panel = m_document != nullptr ? m_document->getNativePanel() : nullptr;
    ui::Global* global = panel != nullptr ? panel->getGlobal() : nullptr;
    ui::RepaintManager* repaints = global != nullptr ? global->getRepaintManager() : nullptr;
    // The frame now rather than at the next recording tick (up to 0.03 s later).
    if (repaints != nullptr && repaints->isAsyncPaintingEnabled() && !repaints->isPaused()) {
        repaints->update();
    }
}

void BaseVstView::getSize(int32_t& width, int32_t& height) const
{
    width = 0;
    height = 0;
    ui::NativePanel* panel = m_document != nullptr ? m_document->getNativePanel() : nullptr;
    if (panel != nullptr) {
        const ui::Rectangle bounds = panel->getNativeBounds();
        width = bounds.getWidth();
        height = bounds.getHeight();
    } else if (m_factory) {
        const ui::Dimension size = m_factory->getPreferredSize();
        width = size.getWidth();
        height = size.getHeight();
    }
    UTIL_LOG(util::LOG_LEVEL_DEBUG1) << "BaseVstView::getSize width=" << width << " height=" << height;
}

namespace {

ui::EventDispatcher* dispatcherOf(ui::Document* document, ui::NativePanel*& panel)
{
    panel = document != nullptr ? document->getNativePanel() : nullptr;
    ui::Global* global = panel != nullptr ? panel->getGlobal() : nullptr;
    return global != nullptr ? global->getEventDispatcher() : nullptr;
}

} // namespace

bool BaseVstView::keyPressed(char character, int32_t keyCode, uint32_t modifiers)
{
    ui::NativePanel* panel = nullptr;
    ui::EventDispatcher* dispatcher = dispatcherOf(m_document, panel);
    // Nothing took the key: the host keeps it for its own shortcuts.
    if (dispatcher == nullptr) {
        return false;
    }
    const double when = ui::EventDispatcher::getCurrentEventTime();
    const bool pressed = keyCode != ui::KeyEvent::CHAR_UNDEFINED &&
        dispatcher->dispatchKeyEvent(*panel, ui::KEY_EVENT_TYPE_PRESSED, when, modifiers, keyCode, 0);
    const auto c = static_cast<unsigned char>(character);
    const bool printable = c == 9 || c == 10 || c == 13 || (c >= 32 && c <= 126);
    if ((modifiers & (ui::EVENT_MODIFIER_CONTROL | ui::EVENT_MODIFIER_META)) != 0 || !printable) {
        return pressed;
    }
    const bool typed = dispatcher->dispatchKeyEvent(*panel, ui::KEY_EVENT_TYPE_TYPED, when, modifiers,
        ui::KeyEvent::CHAR_UNDEFINED, character);
    return pressed || typed;
}

bool BaseVstView::keyReleased(int32_t keyCode, uint32_t modifiers)
{
    ui::NativePanel* panel = nullptr;
    ui::EventDispatcher* dispatcher = dispatcherOf(m_document, panel);
    // Nothing took the key: the host keeps it for its own shortcuts.
    if (dispatcher == nullptr) {
        return false;
    }
    const double when = ui::EventDispatcher::getCurrentEventTime();
    return keyCode != ui::KeyEvent::CHAR_UNDEFINED &&
        dispatcher->dispatchKeyEvent(*panel, ui::KEY_EVENT_TYPE_RELEASED, when, modifiers, keyCode, 0);
}

void BaseVstView::componentHidden(ui::ComponentEvent&) {}

void BaseVstView::componentMoved(ui::ComponentEvent&) {}

void BaseVstView::componentResized(ui::ComponentEvent& event)
{
    auto* panel = dynamic_cast<ui::NativePanel*>(event.getComponent());
    if (panel == nullptr) {
        return;
    }
    // The editor's own extent; where its window stands is no part of its size.
    const ui::Rectangle bounds = panel->getNativeBounds();
    requestResize(bounds.getWidth(), bounds.getHeight());
}

void BaseVstView::componentShown(ui::ComponentEvent&) {}

} // namespace plg
