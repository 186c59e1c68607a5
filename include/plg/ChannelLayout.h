#pragma once

#include <cstdint>

namespace plg {

// Channel layouts a plug-in may accept on a bus.
enum ChannelLayout : int32_t {
    CHANNEL_LAYOUT_MONO = 0,
    CHANNEL_LAYOUT_STEREO = 1,
    CHANNEL_LAYOUT_3_0_CINE = 2,
    CHANNEL_LAYOUT_3_0_LCR = 3,
    CHANNEL_LAYOUT_3_0_MUSIC = 4,
    CHANNEL_LAYOUT_3_1_CINE = 5,
    CHANNEL_LAYOUT_3_1_MUSIC = 6,
    CHANNEL_LAYOUT_4_0_CINE = 7,
    CHANNEL_LAYOUT_4_0_LCRS = 8,
    CHANNEL_LAYOUT_4_0_MUSIC = 9,
    CHANNEL_LAYOUT_4_1_CINE = 10,
    CHANNEL_LAYOUT_4_1_MUSIC = 11,
    CHANNEL_LAYOUT_5_0_A = 12,
    CHANNEL_LAYOUT_5_0_B = 13,
    CHANNEL_LAYOUT_5_0_C = 14,
    CHANNEL_LAYOUT_5_1_A = 15,
    CHANNEL_LAYOUT_5_1_B = 16,
    CHANNEL_LAYOUT_5_1_C = 17,
    CHANNEL_LAYOUT_7_1_CINE = 18,
    CHANNEL_LAYOUT_UNKNOWN = 19,
    CHANNEL_LAYOUT__count = 20,
};

// The VST3 speaker arrangement (bit set) of a layout; 0 for a layout without one and for any
// value that is not a layout.
uint64_t getSpeakerArrangement(ChannelLayout layout);

// The layout whose speaker arrangement is the given one; CHANNEL_LAYOUT_UNKNOWN when none is.
ChannelLayout getChannelLayout(uint64_t arrangement);

} // namespace plg
