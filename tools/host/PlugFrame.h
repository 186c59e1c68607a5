#pragma once

#include <vector>

#include "vst3/FObject.h"
#include "vst3/IPlugView.h"

namespace vst3host {

using namespace Steinberg;

// The host's frame around an editor view: records resize requests and applies them to the view.
class PlugFrame : public FObject, public IPlugFrame {
public:
    const std::vector<ViewRect>& getRequests() const { return m_requests; }

    // Records the rectangle and answers the view's onSize with it.
    tresult resizeView(IPlugView* view, ViewRect* newSize) override;

    tresult queryInterface(const TUID iid, void** obj) override;
    REFCOUNT_METHODS(FObject)

private:
    std::vector<ViewRect> m_requests;
};

} // namespace vst3host
