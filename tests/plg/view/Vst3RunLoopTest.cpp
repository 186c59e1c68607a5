#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "plg/view/Vst3RunLoop.h"
#include "util/LogCapture.h"

namespace {

using namespace Steinberg;

// A host's run loop that keeps what is registered (retained, as a host does) and lets the test
// call the handlers.
class FakeHostLoop : public Linux::IRunLoop {
public:
    ~FakeHostLoop()
    {
        for (FUnknown* held : held) {
            held->release();
        }
    }
    tresult queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return ++count; }
    uint32 release() override { return --count; }

    tresult registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        if (refuseEvents) {
            log.push_back("refused event");
            return kResultFalse;
        }
        handler->addRef();
        held.push_back(handler);
        eventHandler = handler;
        eventFd = fd;
        log.push_back("event " + std::to_string(fd >= 0));
        return kResultOk;
    }
    tresult unregisterEventHandler(Linux::IEventHandler* handler) override
    {
        log.push_back(handler == eventHandler ? "unregister event" : "unregister unknown event");
        eventHandler = nullptr;
        return kResultOk;
    }
    tresult registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        if (refuseTimers) {
            return kResultFalse;
        }
        handler->addRef();
        held.push_back(handler);
        timerHandler = handler;
        lastTimer = handler;
        log.push_back("timer " + std::to_string(milliseconds));
        return kResultOk;
    }
    tresult unregisterTimer(Linux::ITimerHandler* handler) override
    {
        log.push_back(handler == timerHandler ? "unregister timer" : "unregister unknown timer");
        timerHandler = nullptr;
        return kResultOk;
    }

    uint32 count = 1;
    bool refuseTimers = false;
    bool refuseEvents = false;
    std::vector<FUnknown*> held;
    std::vector<std::string> log;
    Linux::IEventHandler* eventHandler = nullptr;
    Linux::ITimerHandler* timerHandler = nullptr;
    // Kept after unregistering, for late calls.
    Linux::ITimerHandler* lastTimer = nullptr;
    Linux::FileDescriptor eventFd = -1;
};

const std::string SAFETY_TIMER = "timer " + std::to_string(plg::Vst3RunLoop::SAFETY_TICK_MS);

// Whether the descriptor becomes readable within the time (bounded: false rather than a hang).
bool readableWithin(int fd, int milliseconds)
{
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, milliseconds) == 1 && (entry.revents & POLLIN) != 0;
}

TEST(Vst3RunLoopTest, TheHostsLoopDrivesOurs)
{
    FakeHostLoop host;
    platform::RunLoop* before = platform::RunLoop::current();
    {
        plg::Vst3RunLoop* shared = plg::Vst3RunLoop::acquire(&host);
        ASSERT_NE(shared, nullptr);
        plg::Vst3RunLoop& bridge = *shared;
        EXPECT_EQ(platform::RunLoop::current(), &bridge.getRunLoop());
        EXPECT_EQ(host.count, 2u);
        EXPECT_EQ(host.log, (std::vector<std::string>{SAFETY_TIMER, "event 1"}));
        EXPECT_EQ(host.eventFd, bridge.getRunLoop().getDriverFileDescriptor());
        // Nothing armed, posted or watched: the host has no reason to wake us.
        EXPECT_FALSE(readableWithin(host.eventFd, 0));

        // A due timer of ours runs on the host's timer.
        int fired = 0;
        platform::RunLoopTimer* timer = bridge.getRunLoop().addTimer(0.0, 1.0, true, [&] { ++fired; });
        host.timerHandler->onTimer();
        EXPECT_EQ(fired, 1);
        host.timerHandler->onTimer();
        EXPECT_EQ(fired, 1);
        timer->invalidate();
        util::release(timer);

        // A timer coming due wakes the host's poll, and runs when the host calls us.
        timer = bridge.getRunLoop().addTimer(0.02, 10.0, true, [&] { ++fired; });
        EXPECT_FALSE(readableWithin(host.eventFd, 0));
        ASSERT_TRUE(readableWithin(host.eventFd, 5000));
        host.eventHandler->onFDIsSet(host.eventFd);
        EXPECT_EQ(fired, 2);
        // Served: quiet again until its next run, 10 s away.
        EXPECT_FALSE(readableWithin(host.eventFd, 0));
        timer->invalidate();
        util::release(timer);

        // A task posted from another thread runs when the host sees the descriptor.
        bool ran = false;
        std::thread poster([&] { bridge.getRunLoop().post([&] { ran = true; }); });
        poster.join();
        ASSERT_TRUE(readableWithin(host.eventFd, 0));
        host.eventHandler->onFDIsSet(host.eventFd);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(readableWithin(host.eventFd, 0));

        // A watched descriptor (our X connection) with data wakes the host too.
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        std::string received;
        const uint64_t watch = bridge.getRunLoop().addWatch(pipeFds[0], platform::RunLoop::WATCH_READ, [&](int fd, unsigned) {
            char c = 0;
            if (read(fd, &c, 1) == 1) {
                received += c;
            }
        });
        EXPECT_FALSE(readableWithin(host.eventFd, 0));
        ASSERT_EQ(write(pipeFds[1], "x", 1), 1);
        ASSERT_TRUE(readableWithin(host.eventFd, 5000));
        host.eventHandler->onFDIsSet(host.eventFd);
        EXPECT_EQ(received, "x");
        EXPECT_FALSE(readableWithin(host.eventFd, 0));
        // A removed watch wakes nobody.
        bridge.getRunLoop().removeWatch(watch);
        ASSERT_EQ(write(pipeFds[1], "y", 1), 1);
        EXPECT_FALSE(readableWithin(host.eventFd, 0));
        close(pipeFds[0]);
        close(pipeFds[1]);
        plg::Vst3RunLoop::release(shared);
    }
    EXPECT_EQ(host.log, (std::vector<std::string>{SAFETY_TIMER, "event 1", "unregister event", "unregister timer"}));
    EXPECT_EQ(host.count, 1u);
    EXPECT_EQ(platform::RunLoop::current(), before);
    // A host that calls a handler late reaches nothing.
    host.lastTimer->onTimer();
}

// A host that refuses our descriptor still drives our loop, by its timer at the fast rate.
TEST(Vst3RunLoopTest, AHostThatRefusesTheDescriptorTicksFast)
{
    FakeHostLoop host;
    host.refuseEvents = true;
    plg::Vst3RunLoop* bridge = plg::Vst3RunLoop::acquire(&host);
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(host.log, (std::vector<std::string>{SAFETY_TIMER, "refused event", "unregister timer",
                                                  "timer " + std::to_string(plg::Vst3RunLoop::TICK_MS)}));
    int fired = 0;
    platform::RunLoopTimer* timer = bridge->getRunLoop().addTimer(0.0, 1.0, true, [&] { ++fired; });
    host.timerHandler->onTimer();
    EXPECT_EQ(fired, 1);
    timer->invalidate();
    util::release(timer);
    plg::Vst3RunLoop::release(bridge);
}

TEST(Vst3RunLoopTest, AHostThatRefusesTimersIsLogged)
{
    FakeHostLoop host;
    host.refuseTimers = true;
    const testsupport::LogCapture log;
    EXPECT_EQ(plg::Vst3RunLoop::acquire(&host), nullptr);
    EXPECT_EQ(platform::RunLoop::current(), nullptr);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(host.count, 1u);
    EXPECT_EQ(testsupport::LogCapture::lines(), std::vector<std::string>{"Vst3RunLoop: the host refused a timer."});
}

// Two editors on one thread share one bridge, whichever closes first: a timer armed after the
// second opened runs on until its own owner closes, and the host gets its handlers back once.
TEST(Vst3RunLoopTest, TheViewsOfAThreadShareOneBridgeAndMayLeaveInAnyOrder)
{
    for (const bool firstLeavesFirst : {true, false}) {
        SCOPED_TRACE(firstLeavesFirst ? "in opening order" : "in reverse order");
        FakeHostLoop host;
        plg::Vst3RunLoop* first = plg::Vst3RunLoop::acquire(&host);
        plg::Vst3RunLoop* second = plg::Vst3RunLoop::acquire(&host);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(second, first);
        EXPECT_EQ(first->getUsers(), 2);
        EXPECT_EQ(host.log, (std::vector<std::string>{SAFETY_TIMER, "event 1"}));

        // A timer armed by the first editor's owner after the second editor opened.
        int fired = 0;
        platform::RunLoopTimer* timer = platform::RunLoop::current()->addTimer(0.0, 0.0001, true, [&] { ++fired; });
        plg::Vst3RunLoop::release(firstLeavesFirst ? first : second);
        EXPECT_EQ(host.log.size(), 2u);
        host.timerHandler->onTimer();
        EXPECT_EQ(fired, 1);
        timer->invalidate();
        util::release(timer);

        plg::Vst3RunLoop::release(first);
        EXPECT_EQ(host.log, (std::vector<std::string>{SAFETY_TIMER, "event 1", "unregister event", "unregister timer"}));
        EXPECT_EQ(platform::RunLoop::current(), nullptr);
        // A third editor opening later gets a bridge of its own.
        plg::Vst3RunLoop* third = plg::Vst3RunLoop::acquire(&host);
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(platform::RunLoop::current(), &third->getRunLoop());
        plg::Vst3RunLoop::release(third);
        EXPECT_EQ(platform::RunLoop::current(), nullptr);
        EXPECT_EQ(host.count, 1u);
    }
}

} // namespace

#include "host/HostRunLoop.h"
#include "host/PlugFrame.h"

namespace {

// The in-process host's frame and poll loop drive our loop as a Linux host does: the editor
// asks the frame for the host's run loop.
TEST(Vst3RunLoopTest, ThroughTheHostsFrame)
{
    double time = 100.0;
    auto* hostLoop = new vst3host::HostRunLoop([&] { return time; });
    auto* frame = new vst3host::PlugFrame(hostLoop);
    Linux::IRunLoop* queried = nullptr;
    ASSERT_EQ(frame->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&queried)), kResultOk);
    {
        plg::Vst3RunLoop* shared = plg::Vst3RunLoop::acquire(queried);
        ASSERT_NE(shared, nullptr);
        plg::Vst3RunLoop& bridge = *shared;
        EXPECT_EQ(hostLoop->getTimerCount(), 1u);
        EXPECT_EQ(hostLoop->getEventHandlerCount(), 1u);
        int fired = 0;
        platform::RunLoopTimer* timer = bridge.getRunLoop().addTimer(0.0, 0.05, true, [&] { ++fired; });
        // Our loop keeps its own (monotonic) time: its timer is due at once, which makes our
        // descriptor readable for the host's poll.
        time += 0.01;
        hostLoop->pump(0.0);
        EXPECT_EQ(fired, 1);

        // A task posted from another thread wakes the host's poll and runs at once.
        bool ran = false;
        std::thread poster([&] { bridge.getRunLoop().post([&] { ran = true; }); });
        poster.join();
        hostLoop->pump(5.0);
        EXPECT_TRUE(ran);
        timer->invalidate();
        util::release(timer);
        plg::Vst3RunLoop::release(shared);
    }
    EXPECT_EQ(hostLoop->getTimerCount(), 0u);
    EXPECT_EQ(hostLoop->getEventHandlerCount(), 0u);
    queried->release();
    frame->release();
    hostLoop->release();
}

} // namespace
