#pragma once

namespace dsp {

// The rate the meters use when the one given is unusable.
constexpr double FALLBACK_SAMPLE_RATE = 48000.0;

// Main thread. sampleRate when it is positive and finite; otherwise FALLBACK_SAMPLE_RATE, with a
// warning that names the user ("PeakTracker: sample rate 0 is unusable; using 48000.").
double usableSampleRate(double sampleRate, const char* user);

} // namespace dsp
