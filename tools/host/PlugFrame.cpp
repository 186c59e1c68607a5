/*
 * Logs each resize request of a view and, unless told to refuse, resizes the X11 parent window and
 * then calls the view's onSize. The log, the window and the refusal flag share one mutex, so one
 * thread can set or read them while another asks for a resize.
 */
#include "PlugFrame.h"

#include <X11/Xlib.h>

namespace vst3host {

PlugFrame::PlugFrame(Linux::IRunLoop* runLoop) : m_runLoop(runLoop)
{
    if (m_runLoop != nullptr) {
        m_runLoop->addRef();
    }
}

PlugFrame::~PlugFrame()
{
    if (m_runLoop != nullptr) {
        m_runLoop->release();
    }
}

void PlugFrame::setParentWindow(_XDisplay* display, unsigned long window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_display = display;
    m_window = window;
}

void PlugFrame::setRefusesResize(bool refuses)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refuses = refuses;
}

std::vector<ViewRect> PlugFrame::getRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

tresult PlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr) {
        return kInvalidArgument;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(*newSize);
        if (m_refuses) {
            return kResultFalse;
        }
        const int32 width = newSize->getWidth();
        const int32 height = newSize->getHeight();
        // Without a parent window, or with a width or height of zero or less, only this step is
        // skipped; onSize still gets the rectangle.
        if (m_display != nullptr && m_window != 0 && width > 0 && height > 0) {
            XResizeWindow(m_display, m_window, static_cast<unsigned int>(width), static_cast<unsigned int>(height));
            // Waits until the X server has handled the resize, so that it precedes onSize.
            XSync(m_display, False);
        }
    }
    // Runs with the mutex released: it is not recursive, so a view calling resizeView again from
    // onSize would otherwise deadlock.
    return view->onSize(newSize);
}

tresult PlugFrame::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (queryAs<IPlugFrame>(this, iid, obj)) {
        return kResultOk;
    }
    if (m_runLoop != nullptr && iidEqual(iid, Linux::IRunLoop::iid)) {
        m_runLoop->addRef();
        *obj = m_runLoop;
        return kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

} // namespace vst3host
