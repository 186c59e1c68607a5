#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// A thread of ours that calls a function once per refresh of a display. The callback runs on the
// link's thread, concurrently with every other thread. Control operations (set, start, stop) come
// from other threads; the link serialises them.
class DisplayLink {
public:
    // The display that tools and panels are shown on.
    static constexpr uint32_t MAIN_DISPLAY = 0;
    // The rate when the display's own is unknown.
    static constexpr double DEFAULT_RATE = 60.0;

    DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;
    // Stops the link. On the link's own thread (deleted from its callback) the stop is refused:
    // the thread is left to finish the tick and end by itself, with the callback kept until then.
    ~DisplayLink();

    // The display's refresh rate in hertz; DEFAULT_RATE while the platform knows none.
    static double getDisplayRate(uint32_t display);

    // The function of each tick. 0, or EBUSY while running.
    int setCallback(std::function<void()> callback);
    // Ticks at the display's refresh rate. 0, or EINVAL for an unknown display.
    int setDisplay(uint32_t display);
    // Ticks `rate` times a second. 0, or EINVAL unless the rate is positive and finite.
    int setRate(double rate);
    double getRate() const;

    // Starts the thread; the first tick comes one period later. 0 (also when running already), or
    // EINVAL without a callback, or the error of thread creation.
    int start();
    // Ends the ticks and joins the thread: a tick in progress finishes before stop returns, and
    // none comes after. 0 (also when stopped already); EDEADLK, with a warning, when called from
    // the link's own thread, where waiting for the tick would never end.
    int stop();
    bool isRunning() const;

    // For tests: makes every start fail with this error (0 restores normal starts).
    static void setStartError(int error);

private:
    struct State;

    std::shared_ptr<State> m_state;
};

} // namespace platform
