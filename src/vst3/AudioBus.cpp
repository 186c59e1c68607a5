/*
 * Adds a speaker arrangement to a bus and derives the reported channel count from it on each
 * query.
 */
#include "vst3/AudioBus.h"

namespace Steinberg::Vst {

AudioBus::AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement value)
    : Bus(name, busType, flags), arrangement(value)
{
}

void AudioBus::getInfo(BusInfo& info) const
{
    Bus::getInfo(info);
    info.channelCount = SpeakerArr::getChannelCount(arrangement);
}

} // namespace Steinberg::Vst
