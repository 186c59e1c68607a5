#pragma once

#include <cstdint>

#include "plg/ChannelLayout.h"

namespace plg {

// The speaker a channel feeds.
enum SpeakerType : int32_t {
    SPEAKER_TYPE_CENTER = 0,
    SPEAKER_TYPE_LEFT = 1,
    SPEAKER_TYPE_LEFT_CENTER = 2,
    SPEAKER_TYPE_LOW_FREQUENCY = 3,
    SPEAKER_TYPE_LOW_FREQUENCY_2 = 4,
    SPEAKER_TYPE_MONO = 5,
    SPEAKER_TYPE_RIGHT = 6,
    SPEAKER_TYPE_RIGHT_CENTER = 7,
    SPEAKER_TYPE_SIDE_LEFT = 8,
    SPEAKER_TYPE_SIDE_RIGHT = 9,
    SPEAKER_TYPE_SURROUND_CENTER = 10,
    SPEAKER_TYPE_SURROUND_LEFT = 11,
    SPEAKER_TYPE_SURROUND_RIGHT = 12,
    SPEAKER_TYPE_TOP_FRONT_CENTER = 13,
    SPEAKER_TYPE_TOP_FRONT_LEFT = 14,
    SPEAKER_TYPE_TOP_FRONT_RIGHT = 15,
    SPEAKER_TYPE_TOP_REAR_LEFT = 16,
    SPEAKER_TYPE_TOP_REAR_RIGHT = 17,
    SPEAKER_TYPE_UNKNOWN = 18,
    SPEAKER_TYPE__count = 19,
};

// Short speaker labels ("L", "Rs", ...) by speaker type; the unknown speaker's label is empty.
extern const char* const SPEAKER_TYPE_LABEL[SPEAKER_TYPE__count];

// The speaker of a channel in a layout; SPEAKER_TYPE_UNKNOWN beyond the layout's channels.
SpeakerType getSpeakerType(ChannelLayout layout, uint32_t channel);

} // namespace plg
