#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "util/RefCount.h"

namespace plg {

// What the editor side reaches of a plug-in: parameters by index as plain values, and
// properties by id as raw bytes of a declared size. Main thread.
class ControllerDelegate : public util::RefCount {
public:
    ~ControllerDelegate() override = default;

    // The plain value of a parameter; false when there is no such parameter.
    virtual bool getParameterValue(uint32_t index, double* value) = 0;
    // *nBytes is the buffer's size on entry and the property's size on success. On failure the
    // buffer and *nBytes are unchanged.
    virtual bool getPropertyValue(uint32_t id, void* data, uint32_t* nBytes) = 0;
    // Sets a plain parameter value as a user edit.
    virtual void setParameterValue(uint32_t index, double value) = 0;
    // Writes a property; a size other than the property's is ignored.
    virtual void setPropertyValue(uint32_t id, const void* data, uint32_t nBytes) = 0;

    // Told when a parameter changed (by the host or an editor), a state was restored or an
    // editor wrote a property, so that every open editor shows it in its next frame. Called on the host's thread, under the
    // delegate's own lock: it only takes note (posts a task), never calls back.
    class ChangeListener {
    public:
        virtual ~ChangeListener() = default;
        virtual void controllerChanged() = 0;
    };
    // Not retained; a listener removes itself before it goes. Any thread.
    void addChangeListener(ChangeListener* listener);
    void removeChangeListener(ChangeListener* listener);
    // Tells every listener. Any thread; never from a listener.
    void notifyChanged();

private:
    std::mutex m_listenersLock;
    std::vector<ChangeListener*> m_listeners;
};

} // namespace plg
