#pragma once

#include <mutex>
#include <vector>

#include "vst3/FObject.h"
#include "vst3/IEditController.h"

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// The host's component handler: records every edit and restart request, from any thread.
class ComponentHandler : public FObject, public IComponentHandler {
public:
    enum Kind { kBegin, kPerform, kEnd, kRestart };
    struct Call {
        Kind kind;
        ParamID id;       // 0 for a restart
        ParamValue value; // performEdit only
        int32 flags;      // restartComponent only

        bool operator==(const Call&) const = default;
    };

    std::vector<Call> getCalls() const;
    void clear();

    tresult beginEdit(ParamID id) override;
    tresult performEdit(ParamID id, ParamValue valueNormalized) override;
    tresult endEdit(ParamID id) override;
    tresult restartComponent(int32 flags) override;

    tresult queryInterface(const TUID iid, void** obj) override;
    REFCOUNT_METHODS(FObject)

private:
    void add(const Call& call);

    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
};

} // namespace vst3host
