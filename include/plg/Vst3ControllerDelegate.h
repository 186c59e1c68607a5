#pragma once

#include <mutex>

#include "plg/ControllerDelegate.h"

namespace plg {

class Vst3Effect;

// The controller delegate over the VST3 adaptor: parameter index i is VST3 parameter 1024 + i.
// It does not retain the adaptor; the adaptor detaches it when it dies, after which every
// read fails and every write does nothing. The editor's main thread, which is the host's or a
// thread of ours (a host without a run loop): every call holds the delegate's lock, which the
// adaptor's host-side operations that replace what the calls reach also hold.
class Vst3ControllerDelegate : public ControllerDelegate {
public:
    static constexpr uint32_t PARAMETER_ID_BASE = 1024;

    explicit Vst3ControllerDelegate(Vst3Effect* effect);

    // Called by the adaptor's destructor.
    void detach()
    {
        const std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_effect = nullptr;
    }
    // Recursive: the adaptor's operations call back into the delegate.
    std::recursive_mutex& getMutex() { return m_mutex; }
    Vst3Effect* getEffect() const { return m_effect; }

    bool getParameterValue(uint32_t index, double* value) override;
    bool getPropertyValue(uint32_t id, void* data, uint32_t* nBytes) override;
    // A value that is not a number is refused; others are clamped to the parameter's range. When
    // the adaptor takes the value, the host gets beginEdit, performEdit and endEdit.
    void setParameterValue(uint32_t index, double value) override;
    void setPropertyValue(uint32_t id, const void* data, uint32_t nBytes) override;

private:
    std::recursive_mutex m_mutex;
    Vst3Effect* m_effect;
};

} // namespace plg
