#pragma once

#include "vst3/AudioBus.h"
#include "vst3/BusList.h"
#include "vst3/EditControllerEx1.h"
#include "vst3/IAudioProcessor.h"
#include "vst3/IComponent.h"

namespace Steinberg::Vst {

// One object that is both the audio component and its edit controller: hosts find the
// controller by querying IEditController on the component (getControllerClassId answers
// kNotImplemented). It offers audio buses only.
//
// The component's state pair is setState / getState; the controller's pair is
// setControllerState / getControllerState (different slots with the same C++ signature).
class SingleComponentEffect : public EditControllerEx1,
                              public IComponent,
                              public IAudioProcessor,
                              public IProcessContextRequirements {
public:
    SingleComponentEffect();
    ~SingleComponentEffect() override;

    // Main thread.
    tresult initialize(FUnknown* context) override;
    // Main thread. Removes buses, parameters, units and program lists and drops the context.
    tresult terminate() override;

    // Main thread: the component.
    tresult getControllerClassId(TUID classId) override;
    tresult setIoMode(IoMode mode) override;
    int32 getBusCount(MediaType type, BusDirection dir) override;
    // kInvalidArgument for an unknown media type, direction or index.
    tresult getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) override;
    tresult getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
    tresult activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
    tresult setActive(TBool state) override;
    // Not implemented by default.
    tresult setState(IBStream* state) override;
    tresult getState(IBStream* state) override;

    // Main thread, while not processing: sets the arrangements of the first numIns / numOuts
    // audio buses; kResultFalse for more than there are, kInvalidArgument for bad arguments.
    tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                               SpeakerArrangement* outputs, int32 numOuts) override;
    tresult getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
    // 32-bit samples only by default.
    tresult canProcessSampleSize(int32 symbolicSampleSize) override;
    uint32 getLatencySamples() override;
    // Stores the set-up when the sample size is supported.
    tresult setupProcessing(ProcessSetup& setup) override;
    tresult setProcessing(TBool state) override;
    // Audio thread. Not implemented by default.
    tresult process(ProcessData& data) override;
    uint32 getTailSamples() override;

    // Any thread. The processContextRequirements field (0 by default).
    uint32 getProcessContextRequirements() override;

    // Main thread. Add an audio bus (the effect keeps it) and answer it.
    AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                            int32 flags = BusInfo::kDefaultActive);
    AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
                             int32 flags = BusInfo::kDefaultActive);
    // Null for a bad index.
    AudioBus* getAudioInput(int32 index) const;
    AudioBus* getAudioOutput(int32 index) const;
    void removeAudioBusses();
    void removeAllBusses();

    tresult queryInterface(const TUID iid, void** obj) override;
    REFCOUNT_METHODS(EditControllerEx1)
    OBJ_METHODS(SingleComponentEffect, EditControllerEx1)

protected:
    BusList* getBusList(MediaType type, BusDirection dir);

    ProcessSetup processSetup;
    BusList audioInputs;
    BusList audioOutputs;
    uint32 processContextRequirements = 0;
};

} // namespace Steinberg::Vst
