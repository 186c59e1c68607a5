#pragma once

#include <vector>

#include "vst3/FObject.h"
#include "vst3/IPlugView.h"
#include "vst3/IRunLoop.h"

namespace vst3host {

using namespace Steinberg;

// The host's frame around an editor view: records resize requests and applies them to the view.
// With a run loop (retained), it answers IRunLoop as a Linux host's frame does.
class PlugFrame : public FObject, public IPlugFrame {
public:
    explicit PlugFrame(Linux::IRunLoop* runLoop = nullptr);
    ~PlugFrame() override;

    const std::vector<ViewRect>& getRequests() const { return m_requests; }

    // Records the rectangle and answers the view's onSize with it.
    tresult resizeView(IPlugView* view, ViewRect* newSize) override;

    tresult queryInterface(const TUID iid, void** obj) override;
    REFCOUNT_METHODS(FObject)

private:
    Linux::IRunLoop* m_runLoop;
    std::vector<ViewRect> m_requests;
};

} // namespace vst3host
