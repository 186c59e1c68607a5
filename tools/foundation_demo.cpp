// Exercises the foundation: reference counting, weak references, listener lists and logging.
#include <cstdio>

#include "util/ListenerList.h"
#include "util/Log.h"
#include "util/RefCount.h"

namespace {

// The weak reference base lets a listener list drop an object that has been destroyed, without the
// object removing itself.
struct LevelListener : util::WeakRef {
    virtual void levelChanged(double level) = 0;
};

struct Meter : util::RefCount, LevelListener {
    explicit Meter(const char* name) : name(name) {}
    ~Meter() override { UTIL_LOG(util::LOG_LEVEL_INFO) << "Meter: '" << name << "' destroyed."; }
    void levelChanged(double level) override
    {
        UTIL_LOG(util::LOG_LEVEL_INFO) << "Meter: '" << name << "' reads " << level << " dB.";
    }
    // Points to the caller's text without copying it. The text must outlive the meter, because the
    // destructor still logs it.
    const char* name;
};

} // namespace

int main()
{
    UTIL_LOG(util::LOG_LEVEL_INFO) << "foundation_demo: reporting level " << util::Log::getReportingLevel() << ".";
    util::ListenerList<LevelListener> listeners;
    auto* left = new Meter("left");
    auto* right = new Meter("right");
    listeners.addListener(left);
    listeners.addListener(right);
    listeners.deliver([](LevelListener* l) { l->levelChanged(-14.0); });

    // Drops the only reference held here. The list keeps none of its own, so the meter is
    // destroyed and one listener should remain.
    util::release(left);
    UTIL_LOG(util::LOG_LEVEL_INFO) << "foundation_demo: " << listeners.getListenerCount() << " listener left.";
    listeners.deliver([](LevelListener* l) { l->levelChanged(-20.0); });

    // Also silences the destruction message of the second meter, which is logged at the info
    // level.
    util::Log::setReportingLevel(util::LOG_LEVEL_WARNING);
    UTIL_LOG(util::LOG_LEVEL_INFO) << "foundation_demo: this line is not reported.";
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "foundation_demo: warnings still are.";
    util::release(right);
    // Both meters are gone without an explicit removal, so an empty list shows that the weak
    // references worked; the exit code reports it.
    const bool ok = listeners.getListenerCount() == 0;
    std::printf("foundation_demo: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
