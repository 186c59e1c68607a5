#include "PlugFrame.h"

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

tresult PlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
    if (view == nullptr || newSize == nullptr) {
        return kInvalidArgument;
    }
    m_requests.push_back(*newSize);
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
