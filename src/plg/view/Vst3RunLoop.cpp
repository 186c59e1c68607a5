#include "plg/view/Vst3RunLoop.h"

#include "util/Log.h"

namespace plg {

using namespace Steinberg;

// The host's handle on the bridge: both handler interfaces over one count.
class Vst3RunLoop::Handler : public FObject, public Linux::ITimerHandler, public Linux::IEventHandler {
public:
    explicit Handler(platform::RunLoop* loop) : m_loop(loop) {}

    // Main thread, from the host's loop: runs the timers, tasks and watches that are ready.
    void onTimer() override
    {
        drive([](platform::RunLoop& loop) { loop.runOnce(0.0); });
    }
    // Main thread, from the host's loop: the driver's (or the wake-up) descriptor is readable.
    void onFDIsSet(Linux::FileDescriptor) override
    {
        drive([](platform::RunLoop& loop) { loop.runOnce(0.0); });
    }
    // The bridge is going: late calls do nothing. A loop that is running now (its last user
    // left from inside one of its tasks or timers) is destroyed once that run returns.
    void detach(std::unique_ptr<platform::RunLoop> loop)
    {
        m_loop = nullptr;
        if (m_running > 0) {
            m_ending = std::move(loop);
        }
    }

    tresult queryInterface(const TUID iid, void** obj) override
    {
        if (queryAs<Linux::ITimerHandler>(this, iid, obj) || queryAs<Linux::IEventHandler>(this, iid, obj)) {
            return kResultOk;
        }
        return FObject::queryInterface(iid, obj);
    }
    REFCOUNT_METHODS(FObject)

private:
    template <class Run>
    void drive(const Run& run)
    {
        platform::RunLoop* loop = m_loop;
        if (loop == nullptr) {
            return;
        }
        // Kept while the run lasts: the bridge may go during it and the host drop its reference.
        addRef();
        ++m_running;
        run(*loop);
        if (--m_running == 0) {
            m_ending.reset();
        }
        release();
    }

    platform::RunLoop* m_loop;
    int m_running = 0;
    std::unique_ptr<platform::RunLoop> m_ending;
};

namespace {

// The calling thread's bridge, shared by the views on the thread.
thread_local Vst3RunLoop* t_bridge = nullptr;

} // namespace

Vst3RunLoop* Vst3RunLoop::acquire(Linux::IRunLoop* host)
{
    if (t_bridge == nullptr) {
        auto* bridge = new Vst3RunLoop(host);
        if (!bridge->m_timerRegistered) {
            delete bridge;
            return nullptr;
        }
        t_bridge = bridge;
    }
    ++t_bridge->m_users;
    return t_bridge;
}

void Vst3RunLoop::release(Vst3RunLoop* bridge)
{
    if (bridge == nullptr || --bridge->m_users > 0) {
        return;
    }
    if (t_bridge == bridge) {
        t_bridge = nullptr;
    }
    delete bridge;
}

Vst3RunLoop::Vst3RunLoop(Linux::IRunLoop* host) : m_host(host), m_loop(std::make_unique<platform::RunLoop>())
{
    m_handler = new Handler(m_loop.get());
    if (m_host == nullptr) {
        return;
    }
    m_host->addRef();
    const int driver = m_loop->getDriverFileDescriptor();
    m_timerRegistered = m_host->registerTimer(static_cast<Linux::ITimerHandler*>(m_handler),
                                              driver >= 0 ? SAFETY_TICK_MS : TICK_MS) == kResultOk;
    if (!m_timerRegistered) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3RunLoop: the host refused a timer.";
        return;
    }
    const int wake = driver >= 0 ? driver : m_loop->getWakeFileDescriptor();
    if (wake >= 0) {
        m_eventRegistered =
            m_host->registerEventHandler(static_cast<Linux::IEventHandler*>(m_handler), wake) == kResultOk;
    }
    // A host that refuses the descriptor drives us by the timer alone, at the fast rate.
    if (driver >= 0 && !m_eventRegistered) {
        m_host->unregisterTimer(static_cast<Linux::ITimerHandler*>(m_handler));
        m_timerRegistered =
            m_host->registerTimer(static_cast<Linux::ITimerHandler*>(m_handler), TICK_MS) == kResultOk;
    }
}

Vst3RunLoop::~Vst3RunLoop()
{
    if (m_host != nullptr) {
        if (m_eventRegistered) {
            m_host->unregisterEventHandler(static_cast<Linux::IEventHandler*>(m_handler));
        }
        if (m_timerRegistered) {
            m_host->unregisterTimer(static_cast<Linux::ITimerHandler*>(m_handler));
        }
        m_host->release();
    }
    m_handler->detach(std::move(m_loop));
    m_handler->release();
}

} // namespace plg
