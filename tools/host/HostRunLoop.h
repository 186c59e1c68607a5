#pragma once

#include <functional>
#include <vector>

#include "vst3/FObject.h"
#include "vst3/IRunLoop.h"

namespace vst3host {

using namespace Steinberg;

// What a Linux host gives an editor to run its timers and watch its descriptors: a poll loop on
// the host's main thread. Handlers are retained while registered. Time comes from the clock
// given (seconds; the monotonic clock by default), so that tests can move it by hand.
class HostRunLoop : public FObject, public Linux::IRunLoop {
public:
    explicit HostRunLoop(std::function<double()> clock = {});
    ~HostRunLoop() override;

    tresult registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override;
    tresult unregisterEventHandler(Linux::IEventHandler* handler) override;
    tresult registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override;
    tresult unregisterTimer(Linux::ITimerHandler* handler) override;

    // Waits at most `timeout` seconds (0: not at all) for a registered descriptor or the next
    // timer, then calls the handlers of the ready descriptors and of the due timers, each once.
    void pump(double timeout);
    // Pumps until the clock has advanced by `seconds`.
    void runFor(double seconds);

    size_t getTimerCount() const { return m_timers.size(); }
    size_t getEventHandlerCount() const { return m_handlers.size(); }

    tresult queryInterface(const TUID iid, void** obj) override;
    REFCOUNT_METHODS(FObject)

private:
    struct Timer {
        Linux::ITimerHandler* handler;
        double interval;
        double due;
    };
    struct Handler {
        Linux::IEventHandler* handler;
        Linux::FileDescriptor fd;
    };

    double now() const;

    std::function<double()> m_clock;
    std::vector<Timer> m_timers;
    std::vector<Handler> m_handlers;
};

} // namespace vst3host
