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
        if (m_loop != nullptr) {
            m_loop->runOnce(0.0);
        }
    }
    // Main thread, from the host's loop: the wake-up descriptor is readable.
    void onFDIsSet(Linux::FileDescriptor) override
    {
        if (m_loop != nullptr) {
            m_loop->runDue();
        }
    }
    // The bridge is going: late calls do nothing.
    void detach() { m_loop = nullptr; }

    tresult queryInterface(const TUID iid, void** obj) override
    {
        if (queryAs<Linux::ITimerHandler>(this, iid, obj) || queryAs<Linux::IEventHandler>(this, iid, obj)) {
            return kResultOk;
        }
        return FObject::queryInterface(iid, obj);
    }
    REFCOUNT_METHODS(FObject)

private:
    platform::RunLoop* m_loop;
};

Vst3RunLoop::Vst3RunLoop(Linux::IRunLoop* host) : m_host(host), m_loop(std::make_unique<platform::RunLoop>())
{
    m_handler = new Handler(m_loop.get());
    if (m_host == nullptr) {
        return;
    }
    m_host->addRef();
    m_timerRegistered =
        m_host->registerTimer(static_cast<Linux::ITimerHandler*>(m_handler), TICK_MS) == kResultOk;
    if (!m_timerRegistered) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Vst3RunLoop: the host refused a timer.";
        return;
    }
    const int wake = m_loop->getWakeFileDescriptor();
    if (wake >= 0) {
        m_eventRegistered =
            m_host->registerEventHandler(static_cast<Linux::IEventHandler*>(m_handler), wake) == kResultOk;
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
    m_handler->detach();
    m_handler->release();
    m_loop.reset();
}

} // namespace plg
