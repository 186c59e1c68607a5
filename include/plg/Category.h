#pragma once

#include <cstdint>

namespace plg {

// What kind of plug-in the descriptor announces.
enum Category : int32_t {
    CATEGORY_ANALYSIS = 0,
    CATEGORY_EFFECT = 1,
    CATEGORY_GENERATOR = 2,
    CATEGORY_MASTERING = 3,
    CATEGORY_OFFLINE = 4,
    CATEGORY_RESTORATION = 5,
    CATEGORY_ROOM_FX = 6,
    CATEGORY_SHELL = 7,
    CATEGORY_SPACIALIZER = 8,
    CATEGORY_SURROUND_FX = 9,
    CATEGORY_SYNTH = 10,
    CATEGORY_UNKNOWN = 11,
    CATEGORY__count = 12,
};

} // namespace plg
