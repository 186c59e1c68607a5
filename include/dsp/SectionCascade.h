#pragma once

#include <cstdint>

#include "dsp/RmsSums.h"

namespace dsp {

// The state and coefficients of up to SECTION_LANES first- and second-order sections in series,
// one lane each. Section k takes x = gain · (its input) and computes
//   y = (((x + c1·x1) + c2·x2) − a2·y2) − a1·y1,
// where a first-order section has c2 = a2 = 0 and keeps x2 = y2 = 0. A second-order section's
// output and previous output are zeroed together once both are below FLUSH_LIMIT in magnitude,
// a first-order section's output alone. Unused lanes have gain 0 and stay at zero.
constexpr uint32_t SECTION_LANES = 8;

struct SectionLanes {
    alignas(64) double gain[SECTION_LANES];
    alignas(64) double c1[SECTION_LANES];
    alignas(64) double c2[SECTION_LANES];
    alignas(64) double a1[SECTION_LANES];
    alignas(64) double a2[SECTION_LANES];
    // All bits set for a second-order section, 0 otherwise.
    alignas(64) uint64_t secondOrder[SECTION_LANES];
    alignas(64) double x1[SECTION_LANES];
    alignas(64) double x2[SECTION_LANES];
    alignas(64) double y1[SECTION_LANES];
    alignas(64) double y2[SECTION_LANES];
    uint32_t count;
};

// Audio thread; never allocates. The count samples of in through the sections 0 … count − 1 in
// order, into out (in and out must not overlap). The sections run side by side in vector lanes,
// each a few samples behind the one before; every lane performs its section's operations in the
// order above, so the output is the same to the bit as running the sections one after the other,
// at every vector level. A block in which a value would be zeroed is run again with the zeroing.
void runSections(SectionLanes& lanes, const double in[], double out[], uint32_t count);

// Audio thread; never allocates. The same, each output going straight on to the RMS meter's
// steps (see accumulateSquares()) instead of to memory, so that both run in one pass. scratch holds
// window values; afterwards it holds nothing of use.
void runSectionsAndSum(SectionLanes& lanes, RmsSums& sums, double ring[], uint32_t window, double smoothing,
    uint64_t holdRelease, uint32_t holdCounterStep, const double in[], double scratch[], uint32_t count);

} // namespace dsp
