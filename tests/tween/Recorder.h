#pragma once

#include <cmath>
#include <vector>

#include "tween/Single.h"

namespace tweentest {

// Target of a single's setter: keeps every value it is given.
struct Recorder {
    std::vector<float> values;

    static void set(void* target, float value) { static_cast<Recorder*>(target)->values.push_back(value); }
    float last() const { return values.empty() ? NAN : values.back(); }
};

inline float linear(float t)
{
    return t;
}

inline tween::Single makeSingle(Recorder& recorder, float from, float to, float duration)
{
    return tween::Single(&Recorder::set, &recorder, &linear, from, to, duration);
}

} // namespace tweentest
