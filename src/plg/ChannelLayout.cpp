#include "plg/ChannelLayout.h"

namespace plg {

namespace {

// VST3 speaker arrangements by layout; 0 where a layout has none.
constexpr uint64_t SPEAKER_ARRANGEMENTS[CHANNEL_LAYOUT__count] = {
    0x80000, // mono
    0x3,     // stereo
    0x7,     // 3.0 cine
    0,       // 3.0 LCR
    0x103,   // 3.0 music
    0xF,     // 3.1 cine
    0x10B,   // 3.1 music
    0x107,   // 4.0 cine
    0,       // 4.0 LCRS
    0x33,    // 4.0 music
    0x10F,   // 4.1 cine
    0x3B,    // 4.1 music
    0x37,    // 5.0 A
    0,       // 5.0 B
    0,       // 5.0 C
    0x3F,    // 5.1 A
    0,       // 5.1 B
    0,       // 5.1 C
    0xFF,    // 7.1 cine
    0,       // unknown
};

} // namespace

uint64_t getSpeakerArrangement(ChannelLayout layout)
{
    return layout >= 0 && layout < CHANNEL_LAYOUT__count ? SPEAKER_ARRANGEMENTS[layout] : 0;
}

ChannelLayout getChannelLayout(uint64_t arrangement)
{
    if (arrangement != 0) {
        for (int32_t layout = 0; layout < CHANNEL_LAYOUT__count; ++layout) {
            if (SPEAKER_ARRANGEMENTS[layout] == arrangement) {
                return static_cast<ChannelLayout>(layout);
            }
        }
    }
    return CHANNEL_LAYOUT_UNKNOWN;
}

} // namespace plg
