#pragma once

#include <memory>
#include <vector>

#include "ParamValueQueue.h"

namespace vst3host {

// The host's parameter changes of one block: up to a fixed number of queues, allocated up front.
// Lives as long as the blocks that use it: addRef and release count nothing.
class ParameterChanges : public IParameterChanges {
public:
    explicit ParameterChanges(int32 maxQueues = 16, int32 maxPoints = 64);

    // Empties every queue (keeps the storage).
    void clear();
    // Adds one point to the queue of id; false when full.
    bool addChange(ParamID id, int32 sampleOffset, ParamValue value);
    // The queue of id, or null.
    IParamValueQueue* findQueue(ParamID id);

    int32 getParameterCount() override { return m_count; }
    IParamValueQueue* getParameterData(int32 index) override;
    // The queue of an id already present, else a new one; null when full.
    IParamValueQueue* addParameterData(const ParamID& id, int32& index) override;

    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

private:
    std::vector<std::unique_ptr<ParamValueQueue>> m_queues;
    int32 m_count = 0;
};

} // namespace vst3host
