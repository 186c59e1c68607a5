#pragma once

#include "vst3/Bus.h"

namespace Steinberg::Vst {

// An audio bus with its speaker arrangement; one channel per speaker.
class AudioBus : public Bus {
public:
    AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arrangement);

    void getInfo(BusInfo& info) const override;
    SpeakerArrangement getArrangement() const { return arrangement; }
    void setArrangement(SpeakerArrangement value) { arrangement = value; }

    OBJ_METHODS(AudioBus, Bus)

protected:
    SpeakerArrangement arrangement;
};

} // namespace Steinberg::Vst
