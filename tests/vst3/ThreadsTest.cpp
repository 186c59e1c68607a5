// Code that hosts call from several threads: reference counts and processing beside parameter edits.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "TestGain.h"
#include "host/PluginInstance.h"
#include "vst3/FObject.h"
#include "host/PluginModule.h"
#include "host/ProcessBuffers.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vst3host;

namespace {

// Counts destructor runs. It is atomic because the last release, and with it the deletion, may
// happen on whichever thread makes it.
std::atomic<int> g_deleted{0};

class Tracked : public FObject {
public:
    ~Tracked() override { g_deleted.fetch_add(1); }
};

} // namespace

TEST(ThreadsTest, ReferenceCountFromManyThreads)
{
    // The test keeps the object's first reference while the threads run, so their balanced pairs
    // can't bring the count to zero.
    auto* object = new Tracked;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([object] {
            for (int i = 0; i < 10000; ++i) {
                object->addRef();
                object->release();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The 40000 pairs must cancel out. A lost update would leave a count other than 1 or delete
    // the object early.
    EXPECT_EQ(object->getRefCount(), 1u);
    EXPECT_EQ(g_deleted.load(), 0);
    object->release();
    EXPECT_EQ(g_deleted.load(), 1);
}

TEST(ThreadsTest, ProcessingWhileTheMainThreadEdits)
{
    PluginModule module;
    ASSERT_TRUE(module.load(TEST_GAIN_BUNDLE)) << module.getError();
    TUID cid;
    for (int i = 0; i < 16; ++i) {
        // Takes each word's most significant byte first, as the plug-in's factory does; another
        // order would name a class that isn't registered. For i = 5, word 1 (0x7D2F4A61) shifted
        // by 16 gives 0x2F.
        cid[i] = static_cast<char>((testgain::kClassWords[i / 4] >> (24 - 8 * (i % 4))) & 0xFF);
    }
    PluginInstance instance;
    ASSERT_TRUE(instance.create(module.getFactory(), cid, nullptr)) << instance.getError();
    ASSERT_EQ(instance.activate(kSample32, 48000., 64), kResultOk);
    ASSERT_EQ(instance.setProcessing(true), kResultOk);

    // Normalized values 0.25 and 0.5 give gains 0.5 and 1.0; every block uses one of them.
    std::atomic<bool> wrong{false};
    std::thread audio([&] {
        ProcessBuffers buffers(kSample32, 2, 2, 64, true);
        for (int block = 0; block < 300; ++block) {
            for (int32 c = 0; c < 2; ++c) {
                for (int32 j = 0; j < 64; ++j) {
                    buffers.setInput(c, j, 0.25);
                }
            }
            instance.getProcessor()->process(buffers.prepare(64));
            const double first = buffers.getOutput(0, 0);
            // An input of 0.25 gives 0.125 or 0.25 for the two edited gains; the last value covers
            // blocks before the first edit. These numbers are exact in binary, so comparing
            // without a tolerance works.
            if (first != 0.125 && first != 0.25 && first != 0.25 * testgain::kDefaultGain) {
                wrong = true;
            }
            // Compares the second channel with the first sample of the first channel, so a gain
            // that changed within the block or between the channels shows up.
            for (int32 j = 0; j < 64; ++j) {
                if (buffers.getOutput(1, j) != first) {
                    wrong = true;
                }
            }
        }
    });
    for (int i = 0; i < 300; ++i) {
        instance.getController()->setParamNormalized(testgain::kGainId, i % 2 == 0 ? 0.25 : 0.5);
    }
    // The audio thread uses the instance by reference and must have ended before the instance is
    // destroyed.
    audio.join();
    EXPECT_FALSE(wrong.load());
    instance.destroy();
}
