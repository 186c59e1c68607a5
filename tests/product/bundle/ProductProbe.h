#pragma once

// What the product's adaptor tests reach inside the probed product bundle besides the VST3
// interfaces: the instance's plug-in and controller delegate, and the module's own log.

#include "plg/ControllerDelegate.h"
#include "product/AverageType.h"
#include "product/Plugin.h"
#include "util/Log.h"
#include "vst3/FUnknown.h"
#include "vst3/IPlugView.h"

namespace productbundle {

// Queried on the component of a probed product instance.
class IProductProbe : public Steinberg::FUnknown {
public:
    // Null before initialize and after terminate.
    virtual vantor::Plugin* getPlugin() = 0;
    // The adaptor's own delegate, as the editor gets it; not retained.
    virtual plg::ControllerDelegate* getControllerDelegate() = 0;
    // The averaging type the loudness properties depend on (nothing in the product changes it).
    virtual void setAverageType(vantor::AverageType type) = 0;
    // The upsampling index the kernel of a channel runs with; -1 without a kernel.
    virtual int32_t getKernelUpsampleRate(uint32_t channel) = 0;
    // Whether the kernel of a channel holds its peaks (1) or not (0); -1 without a kernel.
    virtual int32_t getKernelPeakHold(uint32_t channel) = 0;
    // The module's log: where its lines go and its reporting level. Returns the previous sink.
    virtual util::Log::Sink setLogSink(util::Log::Sink sink) = 0;
    virtual void setLogLevel(int32_t level) = 0;
    // The frames of an editor view of this module: the number the next recorded frame gets and
    // the number of the newest frame replayed (drawn and swapped). False, with nothing written,
    // when the view is not an open editor of this module. The editor's main thread.
    virtual bool getEditorFrames(Steinberg::IPlugView* view, uint32_t* nextRecorded, uint32_t* lastReplayed) = 0;

    static constexpr Steinberg::TUID iid = VST3_IID(0x3C6E9A10, 0x5D2B4F87, 0x9E01C3A5, 0x7F246B8D);

protected:
    ~IProductProbe() = default;
};

} // namespace productbundle
