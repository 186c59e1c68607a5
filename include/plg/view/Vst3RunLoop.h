#pragma once

#include <memory>

#include "platform/RunLoop.h"
#include "vst3/FObject.h"
#include "vst3/IRunLoop.h"

namespace plg {

// Lets a Linux host's run loop drive a run loop of ours on the main thread, so that the
// toolkit's timers, posted tasks and watched descriptors (our X connection) run from the host's
// loop: a host timer every TICK_MS runs what is ready, and the loop's wake-up descriptor is a
// host event handler, so that posted tasks run at once. The host holds our handler object;
// after this bridge is gone the object answers the host's late calls by doing nothing.
// Main thread.
class Vst3RunLoop {
public:
    static constexpr Steinberg::Linux::TimerInterval TICK_MS = 10;

    // Retains the host's loop, makes our loop current on the calling thread and registers the
    // handlers. A host that refuses the timer is logged; the bridge then stays unregistered.
    explicit Vst3RunLoop(Steinberg::Linux::IRunLoop* host);
    // Unregisters every handler, releases the host's loop and destroys ours (the thread gets
    // back the loop that was current before).
    ~Vst3RunLoop();
    Vst3RunLoop(const Vst3RunLoop&) = delete;
    Vst3RunLoop& operator=(const Vst3RunLoop&) = delete;

    platform::RunLoop& getRunLoop() { return *m_loop; }
    bool isRegistered() const { return m_timerRegistered; }

private:
    class Handler;

    Steinberg::Linux::IRunLoop* m_host;
    std::unique_ptr<platform::RunLoop> m_loop;
    Handler* m_handler = nullptr;
    bool m_timerRegistered = false;
    bool m_eventRegistered = false;
};

} // namespace plg
