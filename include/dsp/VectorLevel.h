#pragma once

namespace dsp {

// The instruction sets that the vector routines are built for, each with its register width
// (see Lanes.h): SSE2 (every x86-64 processor), AVX2 with FMA, AVX-512.
enum VectorLevel : int {
    VECTOR_LEVEL_SSE2 = 0,
    VECTOR_LEVEL_AVX2 = 1,
    VECTOR_LEVEL_AVX512 = 2,
};

// Whether the processor has the level's instructions. Any thread.
bool processorHas(VectorLevel level);

// The level the vector routines run at: the highest the processor has, no higher than the limit.
// Any thread.
VectorLevel vectorLevel();

// Tests and benchmarks run the versions that other processors take by limiting the level (the
// highest by default). Not while other threads run the routines.
void limitVectorLevel(VectorLevel highest);

} // namespace dsp
