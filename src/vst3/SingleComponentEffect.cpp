/*
 * Joins component, audio processor and edit controller in one object, so a host reaches these
 * roles through queryInterface on the same instance. Audio busses added by addAudioInput and
 * addAudioOutput live in two lists, where the bus methods look them up by direction and index.
 * Methods that answer kNotImplemented, process among them, leave the work to a derived effect.
 */
#include "vst3/SingleComponentEffect.h"

namespace Steinberg::Vst {

// This setup stands until setupProcessing accepts another: real time, 32-bit samples, blocks of up
// to 1024 samples at 44.1 kHz.
SingleComponentEffect::SingleComponentEffect()
    : processSetup{kRealtime, kSample32, 1024, 44100.}, audioInputs(kAudio, kInput), audioOutputs(kAudio, kOutput)
{
}

SingleComponentEffect::~SingleComponentEffect() = default;

tresult SingleComponentEffect::initialize(FUnknown* context)
{
    return EditControllerEx1::initialize(context);
}

tresult SingleComponentEffect::terminate()
{
    // The busses go before the base class shuts down; bus pointers handed out earlier must not be
    // relied on afterwards.
    removeAllBusses();
    return EditControllerEx1::terminate();
}

tresult SingleComponentEffect::getControllerClassId(TUID)
{
    // The controller is this same object, so there is no separate class ID to give.
    return kNotImplemented;
}

tresult SingleComponentEffect::setIoMode(IoMode)
{
    return kNotImplemented;
}

BusList* SingleComponentEffect::getBusList(MediaType type, BusDirection dir)
{
    // Only audio has lists. For other media types the callers turn the null into a count of 0 or
    // kInvalidArgument.
    if (type != kAudio) {
        return nullptr;
    }
    if (dir == kInput) {
        return &audioInputs;
    }
    if (dir == kOutput) {
        return &audioOutputs;
    }
    return nullptr;
}

int32 SingleComponentEffect::getBusCount(MediaType type, BusDirection dir)
{
    const BusList* list = getBusList(type, dir);
    return list != nullptr ? list->size() : 0;
}

tresult SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info)
{
    const BusList* list = getBusList(type, dir);
    // The range check of index is left to at, whose null result becomes kInvalidArgument.
    const Bus* bus = list != nullptr ? list->at(index) : nullptr;
    if (bus == nullptr) {
        return kInvalidArgument;
    }
    // Clearing first keeps the caller's old contents out of fields that are not set below.
    info = BusInfo{};
    info.mediaType = type;
    info.direction = dir;
    bus->getInfo(info);
    return kResultOk;
}

tresult SingleComponentEffect::getRoutingInfo(RoutingInfo&, RoutingInfo&)
{
    return kNotImplemented;
}

tresult SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
    BusList* list = getBusList(type, dir);
    Bus* bus = list != nullptr ? list->at(index) : nullptr;
    if (bus == nullptr) {
        return kInvalidArgument;
    }
    bus->setActive(state);
    return kResultOk;
}

tresult SingleComponentEffect::setActive(TBool)
{
    // Reports success, so an effect with nothing to do on activation needs no override.
    return kResultOk;
}

tresult SingleComponentEffect::setState(IBStream*)
{
    return kNotImplemented;
}

tresult SingleComponentEffect::getState(IBStream*)
{
    return kNotImplemented;
}

tresult SingleComponentEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                  SpeakerArrangement* outputs, int32 numOuts)
{
    // A null array is accepted when its count is zero.
    if (numIns < 0 || numOuts < 0 || (numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr)) {
        return kInvalidArgument;
    }
    // Both counts are checked before the first change, so a refused call alters no bus. Fewer
    // arrangements than busses are accepted: with two inputs and numIns 1, only bus 0 changes.
    if (numIns > audioInputs.size() || numOuts > audioOutputs.size()) {
        return kResultFalse;
    }
    for (int32 i = 0; i < numIns; ++i) {
        // The cast holds because addAudioInput and addAudioOutput put AudioBus objects in these
        // lists; adding another kind of bus would break it.
        static_cast<AudioBus*>(audioInputs.at(i))->setArrangement(inputs[i]);
    }
    for (int32 i = 0; i < numOuts; ++i) {
        static_cast<AudioBus*>(audioOutputs.at(i))->setArrangement(outputs[i]);
    }
    return kResultOk;
}

tresult SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
    const AudioBus* bus = dir == kInput ? getAudioInput(index) : dir == kOutput ? getAudioOutput(index) : nullptr;
    if (bus == nullptr) {
        return kInvalidArgument;
    }
    arr = bus->getArrangement();
    return kResultOk;
}

tresult SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
    // setupProcessing asks this method, so an override that accepts 64-bit samples lets such a
    // setup through too.
    return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

uint32 SingleComponentEffect::getLatencySamples()
{
    return 0;
}

tresult SingleComponentEffect::setupProcessing(ProcessSetup& setup)
{
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultOk) {
        return kResultFalse;
    }
    // Stored only after the check, so a refused setup leaves the previous one in force.
    processSetup = setup;
    return kResultOk;
}

tresult SingleComponentEffect::setProcessing(TBool)
{
    return kNotImplemented;
}

tresult SingleComponentEffect::process(ProcessData&)
{
    return kNotImplemented;
}

uint32 SingleComponentEffect::getTailSamples()
{
    return kNoTail;
}

uint32 SingleComponentEffect::getProcessContextRequirements()
{
    return processContextRequirements;
}

AudioBus* SingleComponentEffect::addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType,
                                               int32 flags)
{
    auto* bus = new AudioBus(name, busType, flags, arr);
    audioInputs.add(bus);
    // The caller gets the same bus that the list holds, so changes made through the pointer show
    // in the bus queries.
    return bus;
}

AudioBus* SingleComponentEffect::addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType,
                                                int32 flags)
{
    auto* bus = new AudioBus(name, busType, flags, arr);
    audioOutputs.add(bus);
    return bus;
}

AudioBus* SingleComponentEffect::getAudioInput(int32 index) const
{
    return static_cast<AudioBus*>(audioInputs.at(index));
}

AudioBus* SingleComponentEffect::getAudioOutput(int32 index) const
{
    return static_cast<AudioBus*>(audioOutputs.at(index));
}

void SingleComponentEffect::removeAudioBusses()
{
    audioInputs.removeAll();
    audioOutputs.removeAll();
}

void SingleComponentEffect::removeAllBusses()
{
    removeAudioBusses();
}

tresult SingleComponentEffect::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr) {
        return kInvalidArgument;
    }
    // The processing interfaces are tried here first; any other ID, and the answer for an unknown
    // one, is left to the controller base.
    if (queryAs<IComponent>(this, iid, obj) || queryAs<IAudioProcessor>(this, iid, obj) ||
        queryAs<IProcessContextRequirements>(this, iid, obj)) {
        return kResultOk;
    }
    return EditControllerEx1::queryInterface(iid, obj);
}

} // namespace Steinberg::Vst
