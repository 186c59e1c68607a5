#include "PlugFrame.h"

namespace vst3host {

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
    return FObject::queryInterface(iid, obj);
}

} // namespace vst3host
