/*
 * Keeps one deadline per thread, in steady-clock seconds, and cuts timeouts down to what is left
 * of it.
 */
#include "util/CallDeadline.h"

#include <algorithm>
#include <chrono>

namespace util {

namespace {

thread_local double t_deadline = 0.0;

} // namespace

double CallDeadline::get() { return t_deadline; }

void CallDeadline::set(double deadline) { t_deadline = deadline; }

double CallDeadline::now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double CallDeadline::limit(double timeout)
{
    if (t_deadline <= 0.0) {
        return timeout;
    }
    // With a deadline of 12.0 at time 10.5, a timeout of 5 becomes 1.5; after the deadline it
    // becomes 0.
    return std::clamp(t_deadline - now(), 0.0, timeout);
}

} // namespace util
