#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "plg/ParameterList.h"

namespace plg {

// Parameter values shared by the main thread and the audio thread without a lock.
//
// The main thread posts complete sets of values (a restored state, a program); the audio thread
// takes a posted set at the start of a block, all of it or nothing, so the engine never sees a
// half-written set. The audio thread publishes the values it runs with, which the main thread
// reads back (for the component state). A set posted but not yet taken reads back as posted.
//
// One main thread and one audio thread. Nothing here allocates after construction, locks or waits.
class SharedParameterValues {
public:
    explicit SharedParameterValues(uint32_t count);
    SharedParameterValues(const SharedParameterValues&) = delete;
    SharedParameterValues& operator=(const SharedParameterValues&) = delete;

    uint32_t getCount() const { return m_count; }

    // Main thread, while the audio thread does not run: sets every value outright.
    void reset(const ParameterList& values);
    // Main thread. Hands values 0 to count - 1 (at most getCount()) to the audio thread. A set
    // that it has not taken yet is replaced where the new one has values. Later indexes keep
    // their values.
    void post(const double* values, uint32_t count);
    // Audio thread. Writes a complete posted set into the list (and publishes it); false when
    // there is none, or while the main thread is posting one (it is then taken at a later call).
    bool take(ParameterList& list);
    // Audio thread. Publishes the list's values.
    void publish(const ParameterList& list);
    // Main thread. The value posted last if the audio thread has not taken it, else the value
    // published last; 0.0 for an index at or beyond the count.
    double get(uint32_t index) const;

private:
    const uint32_t m_count;
    std::unique_ptr<std::atomic<double>[]> m_published;
    std::unique_ptr<std::atomic<double>[]> m_posted;
    // Audio thread's copy of a set being taken, checked before it reaches the list.
    std::unique_ptr<double[]> m_scratch;
    std::atomic<uint32_t> m_postedCount{0};
    // Odd while the main thread writes a set; raised by 2 for every complete set.
    std::atomic<uint32_t> m_sequence{0};
    // The sequence of the set the audio thread took last.
    std::atomic<uint32_t> m_taken{0};
};

} // namespace plg
