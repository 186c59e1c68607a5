#pragma once

#include <string>

#include <gtest/gtest.h>

#include "dsp/VectorLevel.h"

namespace dsp::test {

// A test run once at every vector level: the versions of the vector routines that each kind of
// processor takes. A level the processor lacks is skipped, and the test says so.
class VectorLevelTest : public testing::TestWithParam<VectorLevel> {
protected:
    void SetUp() override
    {
        if (!processorHas(GetParam())) {
            GTEST_SKIP() << "this processor has no " << levelName(GetParam()) << ": not run at that level";
        }
        limitVectorLevel(GetParam());
    }
    void TearDown() override { limitVectorLevel(VECTOR_LEVEL_AVX512); }

public:
    static std::string levelName(VectorLevel level)
    {
        switch (level) {
        case VECTOR_LEVEL_AVX512:
            return "AVX512";
        case VECTOR_LEVEL_AVX2:
            return "AVX2";
        default:
            return "SSE2";
        }
    }
};

} // namespace dsp::test

// Runs the TEST_P tests of suite at every level.
#define VECTOR_LEVEL_TESTS(suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(Levels, suite,                                                                    \
        testing::Values(dsp::VECTOR_LEVEL_AVX512, dsp::VECTOR_LEVEL_AVX2, dsp::VECTOR_LEVEL_SSE2),             \
        [](const testing::TestParamInfo<dsp::VectorLevel>& info) {                                             \
            return dsp::test::VectorLevelTest::levelName(info.param);                                          \
        })
