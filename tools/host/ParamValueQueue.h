#pragma once

#include <vector>

#include "vst3/IParameterChanges.h"

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// The host's queue of one parameter's points in a block, kept in sample-offset order, with a
// fixed capacity so that the plug-in's addPoint never allocates. Owned by ParameterChanges:
// addRef and release count nothing.
class ParamValueQueue final : public IParamValueQueue {
public:
    explicit ParamValueQueue(int32 capacity);

    void reset(ParamID id);

    ParamID getParameterId() override { return m_id; }
    int32 getPointCount() override { return static_cast<int32>(m_points.size()); }
    tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
    // A point at an offset already present replaces its value; kResultFalse when full.
    tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

private:
    struct Point {
        int32 offset;
        ParamValue value;
    };

    ParamID m_id = 0;
    int32 m_capacity;
    std::vector<Point> m_points;
};

} // namespace vst3host
