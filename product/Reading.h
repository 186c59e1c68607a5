#pragma once

namespace vantor {

// The lowest reading in dB handed out: the kernels' readings before their first block, and
// what the meters show as no reading (nothing yet, or just reset).
inline constexpr double READING_FLOOR = -99.0;
// The reading of a channel without a source (no kernel, or an engine that does not answer):
// the lowest finite float, exact as a double and as a float.
inline constexpr double NO_READING = -3.4028234663852886e38;

} // namespace vantor
