#pragma once

#include <cstdint>

#include "plg/ControllerDelegate.h"
#include "plg/Version.h"
#include "util/Ref.h"

namespace plg {

// What scripts hold as "controller": typed access to parameters and properties through a
// controller delegate, with the caller's default on any failure, and the resources folder read
// once. Main thread. Never logs (the adaptor's checks may).
class Controller : public util::RefCount {
public:
    static constexpr uint32_t DATA_DIRECTORY_SIZE = 4096;

    // Retains the delegate (may be null) and reads the resources folder (empty when it cannot).
    explicit Controller(ControllerDelegate* delegate);
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;
    ~Controller() override;

    const char* getDataDirectory() const { return m_dataDirectory; }
    ControllerDelegate* getDelegate() const { return m_delegate.get(); }

    bool getParameterValue(uint32_t index, double& value);
    bool getPropertyValue(uint32_t id, void* data, uint32_t* nBytes);
    // The descriptor's version; 0.0.0 when it cannot be read.
    Version getVersion();

    // Non-zero plain value.
    bool getParameterValueAsBoolean(uint32_t index, bool defaultValue);
    double getParameterValueAsDouble(uint32_t index, double defaultValue);
    // The value plus 0.5, truncated; out of the 32-bit range or not a number gives the default.
    int32_t getParameterValueAsInt(uint32_t index, int32_t defaultValue);
    // Each reads a property of exactly the type's size; any other size gives the default.
    bool getPropertyValueAsBoolean(uint32_t id, bool defaultValue);
    double getPropertyValueAsDouble(uint32_t id, double defaultValue);
    int32_t getPropertyValueAsInt(uint32_t id, int32_t defaultValue);

    void setParameterValue(uint32_t index, bool value);
    void setParameterValue(uint32_t index, double value);
    void setParameterValue(uint32_t index, int32_t value);
    void setPropertyValue(uint32_t id, const void* data, uint32_t nBytes);
    void setPropertyValue(uint32_t id, bool value);
    void setPropertyValue(uint32_t id, double value);
    void setPropertyValue(uint32_t id, int32_t value);

    // Script names of the typed setters. The misspelt boolean setter stays for the scripts that
    // use it, beside its correct twin.
    void setBoolanParameterValue(uint32_t index, bool value) { setParameterValue(index, value); }
    void setBooleanParameterValue(uint32_t index, bool value) { setParameterValue(index, value); }
    void setDoubleParameterValue(uint32_t index, double value) { setParameterValue(index, value); }
    void setIntParameterValue(uint32_t index, int32_t value) { setParameterValue(index, value); }
    void setBooleanPropertyValue(uint32_t id, bool value) { setPropertyValue(id, value); }
    void setDoublePropertyValue(uint32_t id, double value) { setPropertyValue(id, value); }
    void setIntPropertyValue(uint32_t id, int32_t value) { setPropertyValue(id, value); }

private:
    // Reads a property of exactly `size` bytes.
    bool readExactly(uint32_t id, void* data, uint32_t size);

    util::Ref<ControllerDelegate> m_delegate;
    char m_dataDirectory[DATA_DIRECTORY_SIZE];
};

} // namespace plg
