#pragma once

#include <memory>

#include "platform/RunLoop.h"
#include "vst3/FObject.h"
#include "vst3/IRunLoop.h"

namespace plg {

// Lets a Linux host's run loop drive a run loop of ours on the main thread, so that the
// toolkit's timers, posted tasks and watched descriptors (our X connection) run from the host's
// loop. The loop's driver descriptor is a host event handler: the host wakes us when a task
// waits, an X event arrives or a timer of ours is due, and not otherwise (an idle editor costs
// no wake-ups). A host timer every SAFETY_TICK_MS runs what is ready besides. Without the
// driver descriptor, a host timer every TICK_MS runs what is ready and the wake-up descriptor
// is the event handler. The host holds our handler object; after this bridge is gone the
// object answers the host's late calls by doing nothing.
//
// A thread has one bridge, shared by every editor view on it and counted by them (acquire,
// release): the views may close in any order, and each view's document removes its own timers
// and watches from the shared loop when it goes, while the other editors keep running. The last
// release gives the host back its timer and handler. Main thread.
class Vst3RunLoop {
public:
    static constexpr Steinberg::Linux::TimerInterval TICK_MS = 10;
    static constexpr Steinberg::Linux::TimerInterval SAFETY_TICK_MS = 250;

    // The calling thread's bridge, made over the host's loop (retained) on the first call; a
    // later call shares it, whatever loop it offers. Null, logged, when the host refuses the
    // timer (then nothing stays registered).
    static Vst3RunLoop* acquire(Steinberg::Linux::IRunLoop* host);
    // One user less; the last one unregisters every handler, releases the host's loop and
    // destroys ours (the thread gets back the loop that was current before); from inside one of
    // our loop's tasks or timers, once that run returns. Null: nothing.
    static void release(Vst3RunLoop* bridge);

    Vst3RunLoop(const Vst3RunLoop&) = delete;
    Vst3RunLoop& operator=(const Vst3RunLoop&) = delete;

    platform::RunLoop& getRunLoop() { return *m_loop; }
    // How many views share the bridge (tests).
    int getUsers() const { return m_users; }

private:
    class Handler;

    explicit Vst3RunLoop(Steinberg::Linux::IRunLoop* host);
    ~Vst3RunLoop();

    Steinberg::Linux::IRunLoop* m_host;
    std::unique_ptr<platform::RunLoop> m_loop;
    Handler* m_handler = nullptr;
    int m_users = 0;
    bool m_timerRegistered = false;
    bool m_eventRegistered = false;
};

} // namespace plg
