#pragma once

// What the adaptor tests reach inside the test bundle besides the VST3 interfaces: the
// instance's plug-in, controller delegate and view factory, and the module's own log.

#include "../TestProduct.h"
#include "plg/ControllerDelegate.h"
#include "util/Log.h"
#include "vst3/FUnknown.h"

namespace plg {
// The editor view's factory: the adaptor's tests only pass its address on.
class ViewFactory;
}

namespace testbundle {

// The descriptor of the test bundles.
constexpr uint32_t CLASS_WORDS[4] = {0x8A3B5C7D, 0x01234567, 0x89ABCDEF, 0xFEDCBA98};
constexpr const char* NAME = "Test Meter";
// 70 characters: the factory keeps 63.
constexpr const char* VENDOR = "Test Vendor With A Rather Long Name That Goes On Beyond Sixty-Four Ch";
constexpr const char* EMAIL = "meter@example.invalid";
constexpr const char* URL = "https://example.invalid/meter";
constexpr const char* VERSION = "2.3.4";

// Queried on the component of a test bundle's instance.
class ITestProbe : public Steinberg::FUnknown {
public:
    // Null before initialize and after terminate.
    virtual test::ThreeParameterPlugin* getPlugin() = 0;
    // Not retained.
    virtual plg::ControllerDelegate* getControllerDelegate() = 0;
    virtual plg::ViewFactory* getViewFactory() = 0;
    // The adaptor's run-time class name.
    virtual const char* getClassName() = 0;
    // The module's log: where its lines go and its reporting level. Returns the previous sink.
    virtual util::Log::Sink setLogSink(util::Log::Sink sink) = 0;
    virtual void setLogLevel(int32_t level) = 0;

    static constexpr Steinberg::TUID iid = VST3_IID(0x5E1F0C2A, 0x7B9D4E31, 0xA6C8F024, 0x13579BDF);

protected:
    ~ITestProbe() = default;
};

} // namespace testbundle
