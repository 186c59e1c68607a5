#pragma once

#include <mutex>
#include <vector>

#include "vst3/FObject.h"
#include "vst3/IPlugView.h"
#include "vst3/IRunLoop.h"

struct _XDisplay;

namespace vst3host {

using namespace Steinberg;

// The host's frame around an editor view: records resize requests and applies them as a Linux
// host does: the parent window takes the new size, then the view's onSize is called with it.
// With a run loop (retained), it answers IRunLoop as a Linux host's frame does; without, it
// answers none. Resize requests may come from any thread (an editor on a thread of its own).
class PlugFrame : public FObject, public IPlugFrame {
public:
    explicit PlugFrame(Linux::IRunLoop* runLoop = nullptr);
    ~PlugFrame() override;

    // The parent window that resizeView resizes, on a connection (not owned) that only the
    // frame's callers use while the view is attached; none by default.
    void setParentWindow(_XDisplay* display, unsigned long window);
    // A frame that refuses every resize (records it, answers kResultFalse, calls nothing).
    void setRefusesResize(bool refuses);

    std::vector<ViewRect> getRequests() const;

    // Records the rectangle, resizes the parent window (for a positive size) and answers the
    // view's onSize with it.
    tresult resizeView(IPlugView* view, ViewRect* newSize) override;

    tresult queryInterface(const TUID iid, void** obj) override;
    REFCOUNT_METHODS(FObject)

private:
    Linux::IRunLoop* m_runLoop;
    mutable std::mutex m_mutex;
    std::vector<ViewRect> m_requests;
    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    bool m_refuses = false;
};

} // namespace vst3host
