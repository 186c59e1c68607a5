/*
 * Passes parameter values between a main thread, which posts sets of them, and a thread that takes
 * them into its own list and publishes the current values back. A sequence number guards the
 * posted array: it is odd while a post is writing and even once the set is complete. A set is
 * waiting while the sequence differs from the last one taken. No side blocks; a take that meets a
 * post in progress gives up and can be tried again.
 */
#include "plg/SharedParameterValues.h"

#include <algorithm>

namespace plg {

SharedParameterValues::SharedParameterValues(uint32_t count)
    : m_count(count), m_published(new std::atomic<double>[count]), m_posted(new std::atomic<double>[count]),
      m_scratch(new double[count]())
{
    for (uint32_t i = 0; i < count; ++i) {
        m_published[i].store(0.0, std::memory_order_relaxed);
        m_posted[i].store(0.0, std::memory_order_relaxed);
    }
}

void SharedParameterValues::reset(const ParameterList& values)
{
    // Values beyond the shorter of the two counts keep what was published before.
    const uint32_t count = std::min(m_count, values.getParameterCount());
    for (uint32_t i = 0; i < count; ++i) {
        m_published[i].store(values.getParameterValueAsDouble(i), std::memory_order_relaxed);
    }
    // Nothing stays waiting.
    m_taken.store(m_sequence.load(std::memory_order_relaxed), std::memory_order_release);
}

void SharedParameterValues::post(const double* values, uint32_t count)
{
    count = std::min(count, m_count);
    // Relaxed is enough because the posting thread is the one that advances the sequence.
    const uint32_t sequence = m_sequence.load(std::memory_order_relaxed);
    // A set still waiting keeps the values this one does not replace.
    const bool waiting = sequence != m_taken.load(std::memory_order_acquire);
    // If 8 values are waiting and 3 are posted, the count stays 8, so values 3 to 7 of the earlier
    // set still get delivered.
    const uint32_t postedCount =
        waiting ? std::max(count, m_postedCount.load(std::memory_order_relaxed)) : count;
    m_sequence.store(sequence + 1, std::memory_order_relaxed);
    // Release: a reader that sees any of these values also sees the odd sequence before them.
    for (uint32_t i = 0; i < count; ++i) {
        m_posted[i].store(values[i], std::memory_order_release);
    }
    m_postedCount.store(postedCount, std::memory_order_release);
    // Release makes the values and their count visible to a reader that sees the new even number.
    m_sequence.store(sequence + 2, std::memory_order_release);
}

bool SharedParameterValues::take(ParameterList& list)
{
    const uint32_t before = m_sequence.load(std::memory_order_acquire);
    // Odd means a post is under way; equal to the taken number means nothing new has arrived.
    if ((before & 1u) != 0 || before == m_taken.load(std::memory_order_relaxed)) {
        return false;
    }
    const uint32_t count = std::min(m_postedCount.load(std::memory_order_acquire), m_count);
    for (uint32_t i = 0; i < count; ++i) {
        // Values go to the scratch array first, so the list never receives a mixture of two sets.
        // The scratch array is shared between calls, so takes must not overlap.
        m_scratch[i] = m_posted[i].load(std::memory_order_acquire);
    }
    // Unchanged since before the values were read: no post overlapped the reading.
    if (m_sequence.load(std::memory_order_relaxed) != before) {
        // The set is not marked as taken, so it stays waiting for a later call.
        return false;
    }
    for (uint32_t i = 0; i < count && i < list.getParameterCount(); ++i) {
        list.setParameterValue(i, m_scratch[i]);
        // Published before the set is marked as taken, so that get finds these values once it
        // stops reading the posted ones.
        m_published[i].store(m_scratch[i], std::memory_order_relaxed);
    }
    // Stores the number read at the start, not the current one, so a post that arrived meanwhile
    // still counts as waiting.
    m_taken.store(before, std::memory_order_release);
    return true;
}

void SharedParameterValues::publish(const ParameterList& list)
{
    const uint32_t count = std::min(m_count, list.getParameterCount());
    for (uint32_t i = 0; i < count; ++i) {
        m_published[i].store(list.getParameterValueAsDouble(i), std::memory_order_relaxed);
    }
}

double SharedParameterValues::get(uint32_t index) const
{
    if (index >= m_count) {
        return 0.0;
    }
    // Only the main thread posts, so the posted values are its own writes.
    const uint32_t sequence = m_sequence.load(std::memory_order_relaxed);
    // A value still waiting is returned ahead of the published one, so the main thread reads back
    // what it has just posted.
    if (sequence != m_taken.load(std::memory_order_acquire) &&
        index < m_postedCount.load(std::memory_order_relaxed)) {
        return m_posted[index].load(std::memory_order_relaxed);
    }
    return m_published[index].load(std::memory_order_relaxed);
}

} // namespace plg
