/*
 * Collects a block's parameter changes in a pool of queues built by the constructor, of which the
 * first m_count are in use. Adding a change finds the queue that already holds its id or takes the
 * next unused one, then passes the point on to it. Clearing returns the queues to the pool without
 * freeing them.
 */
#include "ParameterChanges.h"

namespace vst3host {

ParameterChanges::ParameterChanges(int32 maxQueues, int32 maxPoints)
{
    for (int32 i = 0; i < maxQueues; ++i) {
        m_queues.push_back(std::make_unique<ParamValueQueue>(maxPoints));
    }
}

void ParameterChanges::clear()
{
    // Old points stay in the queues until addParameterData resets one for reuse, so a queue
    // pointer obtained earlier stays valid but may come to carry another id.
    m_count = 0;
}

bool ParameterChanges::addChange(ParamID id, int32 sampleOffset, ParamValue value)
{
    int32 index = 0;
    IParamValueQueue* queue = addParameterData(id, index);
    return queue != nullptr && queue->addPoint(sampleOffset, value, index) == kResultOk;
}

IParamValueQueue* ParameterChanges::findQueue(ParamID id)
{
    for (int32 i = 0; i < m_count; ++i) {
        if (m_queues[static_cast<size_t>(i)]->getParameterId() == id) {
            return m_queues[static_cast<size_t>(i)].get();
        }
    }
    return nullptr;
}

IParamValueQueue* ParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || index >= m_count) {
        return nullptr;
    }
    return m_queues[static_cast<size_t>(index)].get();
}

IParamValueQueue* ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    for (int32 i = 0; i < m_count; ++i) {
        if (m_queues[static_cast<size_t>(i)]->getParameterId() == id) {
            index = i;
            return m_queues[static_cast<size_t>(i)].get();
        }
    }
    // With 16 queues in use, a 17th distinct id gets null here and index is left as it was.
    if (m_count >= static_cast<int32>(m_queues.size())) {
        return nullptr;
    }
    index = m_count++;
    ParamValueQueue* queue = m_queues[static_cast<size_t>(index)].get();
    queue->reset(id);
    return queue;
}

tresult ParameterChanges::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    if (iidEqual(iid, IParameterChanges::iid) || iidEqual(iid, FUnknown::iid)) {
        *obj = static_cast<IParameterChanges*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace vst3host
