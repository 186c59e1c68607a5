/*
 * Holds one parameter's changes for a block, sorted by sample offset with at most one point per
 * offset. Adding keeps that order, so reading by index goes forward in time and the last index is
 * the latest change. A reset gives the queue a new id and empties it for reuse.
 */
#include "ParamValueQueue.h"

namespace vst3host {

ParamValueQueue::ParamValueQueue(int32 capacity) : m_capacity(capacity)
{
    // Reserves the full capacity so that adding points doesn't allocate later; clearing in reset
    // keeps the storage.
    m_points.reserve(static_cast<size_t>(capacity));
}

void ParamValueQueue::reset(ParamID id)
{
    m_id = id;
    m_points.clear();
}

tresult ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    // Refuses index -1 too, which a caller gets from the count of an empty queue minus one. The
    // outputs stay untouched.
    if (index < 0 || index >= getPointCount()) {
        return kResultFalse;
    }
    sampleOffset = m_points[static_cast<size_t>(index)].offset;
    value = m_points[static_cast<size_t>(index)].value;
    return kResultOk;
}

tresult ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    // Finds the first point not before the new one: with offsets 0, 16 and 32, offset 20 goes to
    // index 2.
    size_t at = 0;
    while (at < m_points.size() && m_points[at].offset < sampleOffset) {
        ++at;
    }
    // Replacing a value needs no room, so it comes before the capacity check and works in a full
    // queue.
    if (at < m_points.size() && m_points[at].offset == sampleOffset) {
        m_points[at].value = value;
        index = static_cast<int32>(at);
        return kResultOk;
    }
    if (getPointCount() >= m_capacity) {
        return kResultFalse;
    }
    m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(at), Point{sampleOffset, value});
    index = static_cast<int32>(at);
    return kResultOk;
}

tresult ParamValueQueue::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (iidEqual(iid, IParamValueQueue::iid) || iidEqual(iid, FUnknown::iid)) {
        *obj = static_cast<IParamValueQueue*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace vst3host
