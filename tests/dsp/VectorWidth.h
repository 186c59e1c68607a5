#pragma once

#include <gtest/gtest.h>

#include "dsp/WideVectors.h"

namespace dsp::test {

// The versions of the vector routines a test runs: the AVX-512 ones where the processor has
// them, and the ones that other processors take.
enum class VectorWidth { WIDE, NARROW };

constexpr VectorWidth VECTOR_WIDTHS[] = {VectorWidth::WIDE, VectorWidth::NARROW};

// Allows the wide versions or not for its lifetime, and names the choice in failure messages.
class VectorWidthScope {
public:
    explicit VectorWidthScope(VectorWidth width)
        : m_trace(__FILE__, __LINE__, width == VectorWidth::WIDE ? "wide vectors" : "narrow vectors")
    {
        allowWideVectors(width == VectorWidth::WIDE);
    }
    ~VectorWidthScope() { allowWideVectors(true); }
    VectorWidthScope(const VectorWidthScope&) = delete;
    VectorWidthScope& operator=(const VectorWidthScope&) = delete;

private:
    testing::ScopedTrace m_trace;
};

} // namespace dsp::test
