/*
 * Turns each edit or restart notification into a record and appends it to one list under a mutex,
 * answering with success. Callers read the list as a copy or clear it, under the same mutex.
 */
#include "ComponentHandler.h"

namespace vst3host {

std::vector<ComponentHandler::Call> ComponentHandler::getCalls() const
{
    // The copy is made under the lock, so the caller can walk it while other threads go on
    // recording.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void ComponentHandler::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

void ComponentHandler::add(const Call& call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(call);
}

tresult ComponentHandler::beginEdit(ParamID id)
{
    add({kBegin, id, 0., 0});
    return kResultOk;
}

tresult ComponentHandler::performEdit(ParamID id, ParamValue valueNormalized)
{
    add({kPerform, id, valueNormalized, 0});
    return kResultOk;
}

tresult ComponentHandler::endEdit(ParamID id)
{
    add({kEnd, id, 0., 0});
    return kResultOk;
}

tresult ComponentHandler::restartComponent(int32 flags)
{
    add({kRestart, 0, 0., flags});
    return kResultOk;
}

tresult ComponentHandler::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    // Tries the handler interface first and leaves other ids to the base.
    if (queryAs<IComponentHandler>(this, iid, obj)) {
        return kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

} // namespace vst3host
