#pragma once

namespace dsp {

// Whether the AVX-512 versions of the vector routines run: where the processor has AVX-512,
// unless they are not allowed. Any thread.
bool wideVectorsUsable();

// Tests turn the AVX-512 versions off to run the versions that other processors take; on by
// default. Not while other threads run the routines.
void allowWideVectors(bool allowed);

} // namespace dsp
