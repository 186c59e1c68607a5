// The editor's meters as a host shows them: signals run through the bundle's processing, the host
// runs its run loop, and the child window's pixels are read back and compared with where the
// look's scale puts the levels. Clicks reach the meters through the X server.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../platform/ThreadCount.h"
#include "EditorHostFixture.h"
#include "MeterPicture.h"

#include <X11/extensions/XTest.h>

extern "C" const char* __lsan_default_suppressions()
{
    return producttest::GL_DRIVER_LEAKS;
}

using namespace producttest;

namespace {

const bool s_kept = keepLoaded(VANTOR_PROBE_BUNDLE "/Contents/x86_64-linux/ProbedKMeter.so");

constexpr double RATE = 48000.0;
constexpr uint32_t PROPERTY_K_SCALE = 1037;
// Readings by channel.
constexpr uint32_t PROPERTY_PEAK_CLIP[2] = {1030, 1031};
constexpr uint32_t PROPERTY_PEAK_HOLD[2] = {1032, 1034};
constexpr uint32_t PROPERTY_LOUDNESS_HOLD[2] = {1025, 1026};
constexpr double FLOOR = -99.0;

class Vst3EditorMeterTest : public EditorHostFixture {
protected:
    IPlugView* view = nullptr;
    Window child = 0;

    // Wide enough for the whole editor.
    Vst3EditorMeterTest() : EditorHostFixture("1024x512x24") {}

    void TearDown() override
    {
        close();
        EditorHostFixture::TearDown();
    }

    // The editor attached to the parent as hosts attach it; its child window is `child`.
    void open()
    {
        view = EditorHostFixture::open();
        ASSERT_NE(view, nullptr);
        child = onlyChild();
        ASSERT_NE(child, 0u);
    }

    void close()
    {
        if (view != nullptr) {
            EXPECT_EQ(view->removed(), kResultOk);
            EXPECT_EQ(view->release(), 0u);
            view = nullptr;
            child = 0;
        }
    }

    Picture capture()
    {
        Picture picture;
        XSync(host, False);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(host, child, &attributes) == 0 || attributes.map_state != IsViewable) {
            return picture;
        }
        XImage* image = XGetImage(host, child, 0, 0, static_cast<unsigned>(attributes.width),
            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return picture;
        }
        picture.width = attributes.width;
        picture.height = attributes.height;
        picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                picture.pixels[static_cast<size_t>(y) * picture.width + x] =
                    static_cast<uint32_t>(XGetPixel(image, x, y) & 0xffffffu);
            }
        }
        XDestroyImage(image);
        return picture;
    }

    // Pumps the host's run loop until the four meters (peak and loudness of the left channel,
    // then of the right) show what is expected; the last difference seen otherwise.
    std::string pumpUntilShown(const Scale& scale, const Shown (&expected)[4])
    {
        std::string difference = "no picture";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            runLoop->pump(0.02);
            const Picture picture = capture();
            if (picture.pixels.empty()) {
                continue;
            }
            // The panel's own colour in its bottom right corner.
            const uint32_t ground = picture.at(picture.width - 1, picture.height - 1);
            const std::vector<Bar> bars = findBars(picture, ground);
            if (bars.size() != 4) {
                difference = std::to_string(bars.size()) + " meters found";
                continue;
            }
            difference.clear();
            for (size_t i = 0; i < 4 && difference.empty(); ++i) {
                const std::string d = compare(picture, ground, bars[i], scale, expected[i]);
                if (!d.empty()) {
                    difference = "meter " + std::to_string(i) + ": " + d;
                }
            }
            if (difference.empty()) {
                return difference;
            }
        }
        return difference;
    }

    // A sine on each channel at the levels (dBFS), for `seconds`.
    void runSines(double left, double right, double seconds)
    {
        const double a[2] = {amplitude(left), amplitude(right)};
        run([a](int32 c, int64_t n) { return sine(a[c], 997.0, RATE, n); }, static_cast<int64_t>(seconds * RATE));
    }

    void selectScale(const Scale& scale)
    {
        if (scale.property >= 0) {
            delegate()->setPropertyValue(PROPERTY_K_SCALE, &scale.property, sizeof scale.property);
            int32_t selected = -1;
            uint32_t nBytes = sizeof selected;
            EXPECT_TRUE(delegate()->getPropertyValue(PROPERTY_K_SCALE, &selected, &nBytes));
            EXPECT_EQ(selected, scale.property);
        }
    }

    // Where a meter shows the steady sine of the level (dBFS) on the scale. The loudness meter
    // reads the sine's level less its band limit's tenth of a dB: a pixel or two.
    static Shown steady(const Scale& scale, double dbfs, bool loudness)
    {
        const auto shown = static_cast<float>(dbfs - scale.reference);
        return Shown{shown, shown, loudness ? 2 : 1};
    }
};

} // namespace

TEST_F(Vst3EditorMeterTest, TheMetersLightUpToTheSinesLevelsOnTheSelectedScale)
{
    // Left -20 dBFS, right -14 dBFS: on K-12 both green, on K-14 the right one ends where amber
    // begins, on K-20 it reaches into the red.
    const double left = -20.0;
    const double right = -14.0;
    for (const Scale* scale : {&K14, &K20, &K12}) {
        SCOPED_TRACE(scale->name);
        start(2);
        selectScale(*scale);
        open();
        runSines(left, right, 1.0);
        const Shown expected[4] = {steady(*scale, left, false), steady(*scale, left, true),
            steady(*scale, right, false), steady(*scale, right, true)};
        EXPECT_EQ(pumpUntilShown(*scale, expected), "");
        close();
    }
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
}

TEST_F(Vst3EditorMeterTest, SilenceLeavesTheMetersUnlit)
{
    // Before any audio and after silence: the levels at the bottom of the scale, and only the
    // hold mark's first pixels at the left end, which the check leaves alone.
    const Shown unlit{MINIMUM, MINIMUM, 1};
    const Shown expected[4] = {unlit, unlit, unlit, unlit};
    open();
    EXPECT_EQ(pumpUntilShown(K14, expected), "");
    start(2);
    runSilence(1.0);
    EXPECT_EQ(pumpUntilShown(K14, expected), "");
}

TEST_F(Vst3EditorMeterTest, AClickOnAMeterResetsTheClipAndTheHolds)
{
    // A clipping sine sets the clip and the holds; a -20 dBFS sine follows, long enough for the
    // levels to fall to it, the holds staying at the top. A click on a meter then clears the
    // clip and lets the holds follow the quiet sine; without it they stay.
    const double loud = 1.0; // dBFS
    const double quiet = -20.0;
    const auto quietShown = static_cast<float>(quiet - K14.reference);
    const Shown peakHeld{quietShown, K14.maximum, 1};
    const Shown loudnessHeld{quietShown, K14.maximum, 2};
    const Shown held[4] = {peakHeld, loudnessHeld, peakHeld, loudnessHeld};
    const Shown released[4] = {steady(K14, quiet, false), steady(K14, quiet, true), steady(K14, quiet, false),
        steady(K14, quiet, true)};
    struct Case {
        bool click;
        const Shown (&shown)[4];
        bool clipped;
        double peakHold;
    };
    const Case cases[] = {{false, held, true, loud}, {true, released, false, quiet}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click ? "clicked" : "not clicked");
        start(2);
        open();
        runSines(loud, loud, 0.5);
        runSines(quiet, quiet, 3.0);
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_GE(reading(PROPERTY_PEAK_CLIP[channel]), 0.0) << channel;
            EXPECT_NEAR(reading(PROPERTY_PEAK_HOLD[channel]), loud, 0.05) << channel;
        }
        ASSERT_EQ(pumpUntilShown(K14, held), "");
        // The hold marks at the top: the last segment's last lit column.
        const Picture picture = capture();
        const uint32_t ground = picture.at(picture.width - 1, picture.height - 1);
        const std::vector<Bar> bars = findBars(picture, ground);
        ASSERT_EQ(bars.size(), 4u);
        for (const Bar& bar : bars) {
            EXPECT_EQ(classify(picture.at(bar.x + bar.width - 2, bar.y), ground), Segment::RED);
        }
        if (c.click) {
            // The middle of the top meter's bar, clicked through the X server as a user clicks.
            XTestFakeMotionEvent(host, DefaultScreen(host), bars[0].x + bars[0].width / 2, bars[0].y, 0);
            XTestFakeButtonEvent(host, 1, True, 0);
            XTestFakeButtonEvent(host, 1, False, 0);
            XSync(host, False);
            // Until the next block carries the resets out, the readings show the floor.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (reading(PROPERTY_PEAK_CLIP[0]) != FLOOR && std::chrono::steady_clock::now() < deadline) {
                runLoop->pump(0.02);
            }
            // Both channels' resets, whichever meter was pressed.
            for (int channel = 0; channel < 2; ++channel) {
                EXPECT_EQ(reading(PROPERTY_PEAK_CLIP[channel]), FLOOR) << channel;
                EXPECT_EQ(reading(PROPERTY_PEAK_HOLD[channel]), FLOOR) << channel;
                EXPECT_EQ(reading(PROPERTY_LOUDNESS_HOLD[channel]), FLOOR) << channel;
            }
        }
        runSines(quiet, quiet, 0.5);
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_EQ(reading(PROPERTY_PEAK_CLIP[channel]) >= 0.0, c.clipped) << channel;
            EXPECT_NEAR(reading(PROPERTY_PEAK_HOLD[channel]), c.peakHold, 0.05) << channel;
        }
        EXPECT_EQ(pumpUntilShown(K14, c.shown), "");
        close();
    }
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
}

TEST_F(Vst3EditorMeterTest, AHiddenEditorDrawsNothingAndShowsTheCurrentLevelsWhenShownAgain)
{
    // Hosts that hide the editor's window instead of closing it: while hidden the audio goes
    // on and the script reads the levels, but nothing is drawn and the display link rests.
    start(2);
    open();
    runSines(-20.0, -20.0, 1.0);
    const Shown quiet[4] = {steady(K14, -20.0, false), steady(K14, -20.0, true), steady(K14, -20.0, false),
        steady(K14, -20.0, true)};
    ASSERT_EQ(pumpUntilShown(K14, quiet), "");
    const size_t shownThreads = threadCount();

    XUnmapWindow(host, parent);
    XSync(host, False);
    EXPECT_TRUE(waitUntil([&] { return threadCount() == shownThreads - 1; })) << "the display link rests";
    // Counted in frames, not in the rasterizer's time, which a busy machine lets run late: the
    // link has rested, so no frame is recorded or replayed from here on.
    uint32_t recorded = 0;
    uint32_t replayed = 0;
    ASSERT_TRUE(probe->getEditorFrames(view, &recorded, &replayed));
    for (int i = 0; i < 10; ++i) {
        runSines(-6.0, -9.0, 0.1);
        runLoop->pump(0.05);
    }
    uint32_t recordedHidden = 0;
    uint32_t replayedHidden = 0;
    ASSERT_TRUE(probe->getEditorFrames(view, &recordedHidden, &replayedHidden));
    EXPECT_EQ(recordedHidden, recorded) << "recorded while hidden";
    EXPECT_EQ(replayedHidden, replayed) << "drawn while hidden";
    EXPECT_EQ(threadCount(), shownThreads - 1);

    // The first picture with the meters in it shows the levels that the audio reached while
    // hidden.
    XMapWindow(host, parent);
    XSync(host, False);
    const Shown loud[4] = {steady(K14, -6.0, false), steady(K14, -6.0, true), steady(K14, -9.0, false),
        steady(K14, -9.0, true)};
    Picture first;
    ASSERT_TRUE(waitUntil([&] {
        first = capture();
        return !first.pixels.empty()
            && findBars(first, first.at(first.width - 1, first.height - 1)).size() == 4;
    }));
    const uint32_t ground = first.at(first.width - 1, first.height - 1);
    const std::vector<Bar> bars = findBars(first, ground);
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(compare(first, ground, bars[i], K14, loud[i]), "") << "meter " << i;
    }
    // The counts are the editor's own: shown again, it records and replays again (its display
    // link's thread may already rest again once the levels stand still).
    uint32_t recordedShown = 0;
    uint32_t replayedShown = 0;
    ASSERT_TRUE(probe->getEditorFrames(view, &recordedShown, &replayedShown));
    EXPECT_GT(recordedShown, recordedHidden);
    EXPECT_GT(replayedShown, replayedHidden);
    // And the meters follow the audio again (louder, past the holds).
    runSines(-3.0, -3.0, 1.0);
    const Shown louder[4] = {steady(K14, -3.0, false), steady(K14, -3.0, true), steady(K14, -3.0, false),
        steady(K14, -3.0, true)};
    EXPECT_EQ(pumpUntilShown(K14, louder), "");
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
}

TEST_F(Vst3EditorMeterTest, AReopenedEditorKeepsTheScaleAndFollowsTheLevels)
{
    start(2);
    selectScale(K20);
    open();
    runSines(-20.0, -30.0, 1.0);
    const Shown first[4] = {steady(K20, -20.0, false), steady(K20, -20.0, true), steady(K20, -30.0, false),
        steady(K20, -30.0, true)};
    EXPECT_EQ(pumpUntilShown(K20, first), "");
    close();

    // Louder while closed: the new editor starts on K-20 and shows the engine's readings. (The
    // holds are the louder levels too.)
    runSines(-10.0, -6.0, 1.0);
    open();
    const Shown second[4] = {steady(K20, -10.0, false), steady(K20, -10.0, true), steady(K20, -6.0, false),
        steady(K20, -6.0, true)};
    EXPECT_EQ(pumpUntilShown(K20, second), "");
    runSines(-10.0, -6.0, 0.5);
    EXPECT_EQ(pumpUntilShown(K20, second), "");
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
}
