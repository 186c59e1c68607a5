// What the main thread and the audio thread share: parameter values handed over whole, and the
// adaptor processing while the host restores and saves states and edits parameters.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "BundleFixture.h"
#include "PythonPack.h"
#include "host/ParameterChanges.h"
#include "host/ProcessBuffers.h"
#include "plg/BasicParameterList.h"
#include "plg/SharedParameterValues.h"
#include "plg/Vst3ControllerDelegate.h"

using namespace bundletest;

// Races a second thread against the main one, first over the shared parameter values alone and
// then over a whole adaptor. In each test the threads note trouble in atomic flags, and the main
// thread checks these after the join. No assertion that returns early may stand between starting a
// thread and joining it, because destroying a joinable std::thread ends the program. Here each
// posted set holds one number in all its entries, so an entry unlike the first reveals a mixed
// set.
TEST(SharedParameterValuesThreadsTest, TheAudioThreadNeverSeesAHalfPostedSet)
{
    constexpr uint32_t COUNT = 256;
    constexpr int SETS = 50000;
    plg::SharedParameterValues shared(COUNT);
    std::atomic<bool> mixed{false};
    std::atomic<bool> done{false};
    std::thread audio([&] {
        plg::BasicParameterList engine(COUNT);
        // done is stored after the last post, so a pass that sees it and still takes a set runs
        // the body once more. The loop ends when done is set and nothing is left to take, which is
        // why the last entry must then equal SETS.
        while (!done.load() || shared.take(engine)) {
            shared.take(engine);
            const double first = engine.getParameterValueAsDouble(0);
            for (uint32_t i = 1; i < COUNT; ++i) {
                if (engine.getParameterValueAsDouble(i) != first) {
                    mixed = true;
                }
            }
            shared.publish(engine);
        }
        if (engine.getParameterValueAsDouble(COUNT - 1) != SETS) {
            mixed = true;
        }
    });
    double set[COUNT];
    for (int k = 1; k <= SETS; ++k) {
        std::fill(set, set + COUNT, static_cast<double>(k));
        shared.post(set, COUNT);
        const double read = shared.get(k % COUNT);
        // Straight after posting k, a read may lag by one set at most: for k = 5, 4 and 5 pass and
        // 3 fails. The initial 0.0 is let through.
        if (read < k - 1 && read != 0.0) {
            mixed = true;
        }
    }
    done = true;
    audio.join();
    EXPECT_FALSE(mixed.load());
    EXPECT_EQ(shared.get(3), static_cast<double>(SETS));
}

namespace {

class Vst3ThreadsTest : public BundleFixture {};

} // namespace

TEST_F(Vst3ThreadsTest, ProcessingWhileTheHostRestoresSavesAndEdits)
{
    // The format is little-endian without padding: 4 + 3 * 8 + 4 = 32 bytes. A and B differ in
    // each of the three values, so a mixture such as 1, 0, 1 matches neither.
    const std::vector<uint8_t> stateA = pythonPack("<I3dI", "3, 1.0, 1.0, 3.0, 0");
    const std::vector<uint8_t> stateB = pythonPack("<I3dI", "3, 0.0, 0.0, 1.0, 0");
    const std::vector<uint8_t> fresh = pythonPack("<I3dI", "3, 0.0, 0.0, 0.0, 0");
    ASSERT_EQ(stateA.size(), 32u);
    ProcessSetup setup{kRealtime, kSample32, 128, 48000.0};
    ASSERT_EQ(processor()->setupProcessing(setup), kResultOk);
    ASSERT_EQ(instance.setProcessing(true), kResultOk);
    test::ThreeParameterPlugin* engine = plugin();

    std::atomic<bool> done{false};
    std::atomic<bool> wrong{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        vst3host::ProcessBuffers buffers(kSample32, 2, 2, 128, true);
        while (!done.load()) {
            processor()->process(buffers.prepare(128));
            const double a = engine->seen[0].load();
            const double b = engine->seen[1].load();
            const double c = engine->seen[2].load();
            const bool isA = a == 1.0 && b == 1.0 && c == 3.0;
            const bool isB = a == 0.0 && b == 0.0 && c == 1.0;
            const bool isFresh = a == 0.0 && b == 0.0 && c == 0.0;
            if (!isA && !isB && !isFresh) {
                wrong = true;
            }
            blocks.fetch_add(1);
        }
    });
    for (int i = 0; i < 400; ++i) {
        if (setState(i % 2 == 0 ? stateA : stateB, i % 3) != kResultOk) {
            wrong = true;
        }
        const std::vector<uint8_t> saved = getState();
        if (saved != stateA && saved != stateB && saved != fresh) {
            wrong = true;
        }
        double reading = 0.0;
        uint32_t nBytes = 8;
        delegate()->getPropertyValue(test::ThreeParameterPlugin::PROPERTY_READING, &reading, &nBytes);
        // The edit opposes the state just restored: 0 after A's 1.0, 1 after B's 0.0. The checks
        // accept whole states alone, so an edit by itself must change neither the engine's values
        // nor the saved state.
        delegate()->setParameterValue(0, i % 2);
        if (i % 50 == 0) {
            processor()->setProcessing(true);
        }
    }
    // The 400 rounds could end before the audio thread got going; waiting for ten blocks
    // guarantees that it ran.
    while (blocks.load() < 10) {
        std::this_thread::yield();
    }
    done = true;
    audio.join();
    EXPECT_FALSE(wrong.load());
    // The last restored state is what the engine ends with.
    EXPECT_EQ(getState(), stateB);
}

TEST_F(Vst3ThreadsTest, AnEditorOnAThreadOfItsOwnReachesTheAdaptorWhileTheHostReconfiguresIt)
{
    // A host without a run loop: the editor's thread reads and writes through the delegate
    // while the host's thread sets the adaptor up again, edits and restores.
    const std::vector<uint8_t> stateA = pythonPack("<I3dI", "3, 1.0, 1.0, 3.0, 0");
    const std::vector<uint8_t> stateB = pythonPack("<I3dI", "3, 0.0, 0.0, 1.0, 0");
    std::atomic<bool> done{false};
    std::atomic<bool> wrong{false};
    std::atomic<int> rounds{0};
    std::thread editor([&] {
        // Runs until the host's side is done, but at least 200 rounds even if that side finishes
        // first.
        for (int i = 0; !done.load() || i < 200; ++i) {
            // Starts outside the range of 0 to 1, so a call that reports success without storing a
            // value is caught.
            double value = -1.0;
            if (!delegate()->getParameterValue(0, &value) || value < 0.0 || value > 1.0) {
                wrong = true;
            }
            double reading = 0.0;
            uint32_t nBytes = 8;
            delegate()->getPropertyValue(test::ThreeParameterPlugin::PROPERTY_READING, &reading, &nBytes);
            const uint8_t flag = static_cast<uint8_t>(i & 1);
            delegate()->setPropertyValue(test::ThreeParameterPlugin::PROPERTY_FLAG, &flag, 1);
            delegate()->setParameterValue(1, i % 2);
            rounds.fetch_add(1);
        }
    });
    for (int i = 0; i < 200; ++i) {
        ProcessSetup setup{kRealtime, kSample32, 64 + i % 3, i % 2 == 0 ? 44100.0 : 48000.0};
        if (processor()->setupProcessing(setup) != kResultOk) {
            wrong = true;
        }
        controller()->setParamNormalized(plg::Vst3ControllerDelegate::PARAMETER_ID_BASE, (i % 5) / 4.0);
        if (setState(i % 2 == 0 ? stateA : stateB, i % 3) != kResultOk) {
            wrong = true;
        }
        getState();
    }
    done = true;
    editor.join();
    EXPECT_FALSE(wrong.load());
    EXPECT_GE(rounds.load(), 200);
}
