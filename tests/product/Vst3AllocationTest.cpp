// The product's bundle, loaded as a host loads it, processes without touching the heap: every
// operator new (this program replaces it, for the module too) and, under AddressSanitizer, every
// malloc is counted across many blocks, 32- and 64-bit, with parameter changes in the queues.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>

#if defined(VANTOR_ADDRESS_SANITIZER)
// The sanitizer runtime's allocation hooks (its interface header is not installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
    void (*free_hook)(const volatile void*));
#endif

#include "../dsp/AllocationCounter.h"
#include "host/ParameterChanges.h"
#include "host/PluginInstance.h"
#include "host/PluginModule.h"
#include "host/ProcessBuffers.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

const unsigned char CLASS_ID[16] = {0x1A, 0x33, 0xFC, 0x93, 0x71, 0xF3, 0xF9, 0x6A,
                                    0x8C, 0x48, 0xE0, 0x10, 0xC0, 0xC3, 0x98, 0xDC};
// The adaptor's parameter ids: 1024 + index (minimize, peak hold, upsampling).
constexpr ParamID PEAK_HOLD = 1025;
constexpr ParamID UPSAMPLE_RATE = 1026;

std::atomic<long> g_mallocs{0};

#if defined(VANTOR_ADDRESS_SANITIZER)
void countMalloc(const volatile void*, size_t)
{
    if (dsp::test::g_countAllocations) {
        ++g_mallocs;
    }
}
void ignoreFree(const volatile void*) {}
const bool g_hooked = __sanitizer_install_malloc_and_free_hooks(countMalloc, ignoreFree) != 0;
#else
const bool g_hooked = false;
#endif

// Counts what one call makes: operator new calls and, where hooked, mallocs.
template <class F>
long allocationsOf(F&& call)
{
    g_mallocs = 0;
    long count = 0;
    {
        dsp::test::AllocationCounter counter;
        call();
        count = counter.count();
    }
    return count + g_mallocs.load();
}

TEST(Vst3AllocationTest, ProcessingTheLoadedBundleNeverAllocates)
{
    vst3host::PluginModule module;
    ASSERT_TRUE(module.load(VANTOR_BUNDLE)) << module.getError();
    vst3host::PluginInstance instance;
    TUID cid;
    std::memcpy(cid, CLASS_ID, 16);
    ASSERT_TRUE(instance.create(module.getFactory(), cid, nullptr)) << instance.getError();

    for (int32 sampleSize : {kSample32, kSample64}) {
        SCOPED_TRACE(sampleSize == kSample32 ? "32-bit" : "64-bit");
        // The set-up allocates in the module: the counting sees the module's heap use.
        const long setUp = allocationsOf([&] { ASSERT_EQ(instance.activate(sampleSize, 48000.0, 512), kResultOk); });
        EXPECT_GT(setUp, 0);
        ASSERT_EQ(instance.setProcessing(true), kResultOk);

        vst3host::ProcessBuffers buffers(sampleSize, 2, 2, 512, true);
        vst3host::ParameterChanges inputChanges;
        vst3host::ParameterChanges outputChanges;
        ProcessContext context{};
        context.state = ProcessContext::kPlaying;
        long total = 0;
        for (int32 block = 0; block < 400; ++block) {
            for (int32 c = 0; c < 2; ++c) {
                for (int32 j = 0; j < 512; ++j) {
                    // Noise-like signal, silence now and then, a sample above full scale.
                    const double x = block % 7 == 3 ? 0.0 : 0.3 * std::sin(0.37 * (block * 512 + j) * (c + 1));
                    buffers.setInput(c, j, j == 100 && block % 11 == 0 ? 1.5 : x);
                }
            }
            inputChanges.clear();
            outputChanges.clear();
            // Every factor and both hold settings, changed within blocks.
            inputChanges.addChange(UPSAMPLE_RATE, (block * 37) % 512, (block % 4) / 3.0);
            inputChanges.addChange(UPSAMPLE_RATE, 511, ((block + 1) % 4) / 3.0);
            inputChanges.addChange(PEAK_HOLD, 0, block % 3 == 0 ? 1.0 : 0.0);
            context.projectTimeSamples = block * 512;
            const int32 frames = block % 5 == 4 ? 1 + (block * 13) % 511 : 512;
            ProcessData& data = buffers.prepare(frames, &inputChanges, &outputChanges, &context);
            total += allocationsOf([&] { ASSERT_EQ(instance.getProcessor()->process(data), kResultOk); });
            if (block % 50 == 25) {
                // Reset requests from the host's side, carried out on the audio thread.
                ASSERT_EQ(instance.setProcessing(false), kResultOk);
                ASSERT_EQ(instance.setProcessing(true), kResultOk);
            }
        }
        EXPECT_EQ(total, 0);
        ASSERT_EQ(instance.setProcessing(false), kResultOk);
    }
    instance.destroy();
    if (!g_hooked) {
        GTEST_LOG_(INFO) << "malloc itself is not counted in this build; operator new is.";
    }
}

} // namespace
