// The product's properties through the controller delegate of a loaded bundle, as the editor
// reaches them: sizes and access, reset writes, channels without a kernel, the averaging type,
// the resources folder and the version.

#include <algorithm>
#include <filesystem>
#include <map>

#include "ProductBundleFixture.h"
#include "plg/Controller.h"
#include "plg/Version.h"

using namespace producttest;
using vantor::Plugin;

namespace {

constexpr double NO_READING = -3.4028234663852886e38;
constexpr double FLOOR = -99.0;

// Every reading id: loudness hold, loudness, peak clip, peak hold, peak of channels 0 and 1.
constexpr uint32_t READINGS[] = {1025, 1026, 1028, 1029, 1030, 1031, 1032, 1034, 1035, 1036};
constexpr uint32_t LOUDNESS_IDS[] = {1025, 1026, 1028, 1029};

bool isLoudness(uint32_t id)
{
    return std::find(std::begin(LOUDNESS_IDS), std::end(LOUDNESS_IDS), id) != std::end(LOUDNESS_IDS);
}

std::string invalidSize(uint32_t size, uint32_t buffer)
{
    return "Vst3Plugin::getPropertyValue() error=\"invalid nBytes\" propertyInfo.nBytes=" + std::to_string(size) +
           " nBytes=" + std::to_string(buffer);
}

class Vst3PropertyTest : public ProductBundleFixture {
protected:
    std::map<uint32_t, double> readAll()
    {
        std::map<uint32_t, double> values;
        for (uint32_t id : READINGS) {
            values[id] = reading(id);
        }
        return values;
    }

    // A full-scale 1 kHz sine on both channels, then a second of silence: the peaks have fallen
    // by 8.7 dB and the loudness by 50 dB, while the clip values and holds keep the sine's.
    void meterSineThenSilence()
    {
        run([](int32, int64_t n) { return sine(1.0, 1000.0, 48000.0, n); }, 24000);
        runSilence(1.0);
    }
};

} // namespace

TEST_F(Vst3PropertyTest, EveryProductIdHasItsSizeAndAccess)
{
    start(2);
    meterSineThenSilence();
    struct Case {
        uint32_t id;
        uint32_t size;
        bool readable;
    };
    const Case cases[] = {
        {1024, 4, true}, {1025, 8, true}, {1026, 8, true}, {1027, 4, false}, {1028, 8, true},
        {1029, 8, true}, {1030, 8, true}, {1031, 8, true}, {1032, 8, true},  {1033, 4, false},
        {1034, 8, true}, {1035, 8, true}, {1036, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (uint32_t buffer : {c.size - 1, c.size, 64u}) {
            moduleLog().clear();
            unsigned char bytes[64];
            std::memset(bytes, 0xAB, sizeof bytes);
            uint32_t nBytes = buffer;
            const bool fits = buffer >= c.size;
            EXPECT_EQ(delegate()->getPropertyValue(c.id, bytes, &nBytes), fits && c.readable) << buffer;
            EXPECT_EQ(nBytes, fits && c.readable ? c.size : buffer);
            if (!fits) {
                EXPECT_EQ(moduleLog(), std::vector<std::string>{invalidSize(c.size, buffer)});
            } else if (!c.readable) {
                EXPECT_EQ(moduleLog(), std::vector<std::string>{"Unrecognized or write-only property: " +
                                                                std::to_string(c.id) + "."});
            } else {
                EXPECT_TRUE(moduleLog().empty());
            }
            // Nothing is written past the property, nor anything at all when the read fails.
            const size_t untouched = fits && c.readable ? c.size : 0;
            EXPECT_TRUE(std::all_of(bytes + untouched, bytes + sizeof bytes, [](unsigned char b) { return b == 0xAB; }));
        }
    }
    int32_t zero = -1;
    uint32_t nBytes = 4;
    ASSERT_TRUE(delegate()->getPropertyValue(1024, &zero, &nBytes));
    EXPECT_EQ(zero, 0);

    // Ids beside the product's are refused with the base's line.
    for (uint32_t id : {1023u, 1040u}) {
        moduleLog().clear();
        double value = 1.5;
        nBytes = 8;
        EXPECT_FALSE(delegate()->getPropertyValue(id, &value, &nBytes));
        EXPECT_EQ(value, 1.5);
        EXPECT_EQ(moduleLog(), std::vector<std::string>{"Unrecognized property: " + std::to_string(id) + "."});
    }
}

TEST_F(Vst3PropertyTest, WritesReachOnlyResetIdsAtTheirExactSize)
{
    start(2);
    meterSineThenSilence();
    const std::map<uint32_t, double> before = readAll();
    const uint64_t eight = 0;
    moduleLog().clear();
    // Wrong sizes on the reset ids are ignored without a log line.
    for (uint32_t id : {1024u, 1027u, 1033u}) {
        delegate()->setPropertyValue(id, &eight, 8);
        delegate()->setPropertyValue(id, &eight, 2);
        delegate()->setPropertyValue(id, &eight, 0);
        delegate()->setPropertyValue(id, nullptr, 4);
    }
    // A reading id refuses a write of its size and ignores other sizes.
    delegate()->setPropertyValue(1035, &eight, 8);
    delegate()->setPropertyValue(1035, &eight, 4);
    EXPECT_EQ(moduleLog(), std::vector<std::string>{"Unrecognized or read-only property: 1035."});
    EXPECT_EQ(readAll(), before);
}

TEST_F(Vst3PropertyTest, ResetWritesClearTheirReadingUntilTheNextBlockRebuildsIt)
{
    // cleared: the readings that read the floor at once; after one block of silence a cleared
    // clip stays at the floor and a cleared hold starts again from the live value beside it.
    struct Case {
        uint32_t id;
        uint32_t channel;
        std::vector<uint32_t> cleared;
    };
    const Case cases[] = {
        {1024, 0, {1030}}, {1024, 1, {1031}}, {1027, 0, {1025}}, {1027, 1, {1026}},
        {1033, 0, {1032}}, {1033, 1, {1034}}, {1024, 2, {}},     {1033, 0xFFFFFFFF, {}},
    };
    const std::map<uint32_t, uint32_t> liveOf = {{1025, 1028}, {1026, 1029}, {1032, 1035}, {1034, 1036}};
    start(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " channel " << c.channel);
        meterSineThenSilence();
        const std::map<uint32_t, double> before = readAll();
        EXPECT_NEAR(before.at(1030), 0.0, 1e-9);
        EXPECT_NEAR(before.at(1032), 0.0, 0.01);
        EXPECT_NEAR(before.at(1025), -0.1, 0.05);
        EXPECT_NEAR(before.at(1035), -26.0 / 3.0, 0.2);
        EXPECT_LT(before.at(1028), -40.0);

        moduleLog().clear();
        reset(c.id, c.channel);
        EXPECT_TRUE(moduleLog().empty());
        std::map<uint32_t, double> expected = before;
        for (uint32_t id : c.cleared) {
            expected[id] = FLOOR;
        }
        EXPECT_EQ(readAll(), expected);

        run([](int32, int64_t) { return 0.0; }, 512);
        const std::map<uint32_t, double> after = readAll();
        for (uint32_t id : READINGS) {
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), id) != c.cleared.end();
            if (!cleared && (id == 1030 || id == 1031 || id == 1032 || id == 1034 || id == 1025 || id == 1026)) {
                EXPECT_EQ(after.at(id), before.at(id)) << id; // clips and holds keep the sine's
            } else if (cleared && (id == 1030 || id == 1031)) {
                EXPECT_EQ(after.at(id), FLOOR) << id;
            } else if (cleared) {
                EXPECT_NEAR(after.at(id), after.at(liveOf.at(id)), 1.0) << id;
                EXPECT_LT(after.at(id), -5.0) << id;
            }
        }
    }
}

TEST_F(Vst3PropertyTest, ChannelsWithoutAKernelReadTheLowestFloat)
{
    // Before the set-up there are no kernels: every reading is the lowest float, and resets are
    // accepted and ignored.
    for (uint32_t id : READINGS) {
        EXPECT_EQ(reading(id), NO_READING) << id;
    }
    moduleLog().clear();
    reset(1024, 0);
    reset(1033, 1);
    EXPECT_TRUE(moduleLog().empty());

    // A mono instance has a kernel for channel 0 only.
    start(1);
    run([](int32, int64_t n) { return sine(0.5, 1000.0, 48000.0, n); }, 4800);
    for (uint32_t id : READINGS) {
        const bool channel1 = id == 1026 || id == 1029 || id == 1031 || id == 1034 || id == 1036;
        if (channel1) {
            EXPECT_EQ(reading(id), NO_READING) << id;
        } else {
            EXPECT_GE(reading(id), FLOOR) << id;
        }
    }
    EXPECT_NEAR(reading(1035), -6.02, 0.01);
    reset(1024, 1);
    reset(1027, 1);
    EXPECT_EQ(reading(1031), NO_READING);
    EXPECT_TRUE(moduleLog().empty());
}

TEST_F(Vst3PropertyTest, LoudnessIdsReadZeroUnlessTheAverageIsRms)
{
    start(1);
    run([](int32, int64_t n) { return sine(1.0, 1000.0, 48000.0, n); }, 24000);
    const std::map<uint32_t, double> rms = readAll();
    EXPECT_NEAR(rms.at(1028), -0.1, 0.05);
    for (vantor::AverageType type : {vantor::AVERAGE_TYPE_ITU_FAST, vantor::AVERAGE_TYPE_ITU_SLOW, vantor::AVERAGE_TYPE_RMS}) {
        SCOPED_TRACE(type);
        probe->setAverageType(type);
        for (uint32_t id : READINGS) {
            // Channel 1 has no kernel: its loudness still reads 0 for the other types.
            const double expected = isLoudness(id) && type != vantor::AVERAGE_TYPE_RMS ? 0.0 : rms.at(id);
            EXPECT_EQ(reading(id), expected) << id;
        }
    }
}

TEST_F(Vst3PropertyTest, ResourcesFolderAndVersion)
{
    const std::string folder = std::filesystem::canonical(VANTOR_PROBE_BUNDLE).string() + "/Contents/Resources/";
    char path[4096];
    uint32_t nBytes = sizeof path;
    ASSERT_TRUE(delegate()->getPropertyValue(1, path, &nBytes));
    EXPECT_EQ(std::string(path), folder);
    EXPECT_EQ(nBytes, folder.size() + 1);
    nBytes = static_cast<uint32_t>(folder.size());
    EXPECT_FALSE(delegate()->getPropertyValue(1, path, &nBytes));
    EXPECT_EQ(nBytes, folder.size());

    plg::Version version;
    nBytes = 44;
    ASSERT_TRUE(delegate()->getPropertyValue(6, &version, &nBytes));
    EXPECT_EQ(nBytes, 44u);
    EXPECT_EQ(version.major, 1);
    EXPECT_EQ(version.minor, 7);
    EXPECT_EQ(version.build, 6);
    EXPECT_STREQ(version.toString(), "1.7.6");
    nBytes = 43;
    EXPECT_FALSE(delegate()->getPropertyValue(6, &version, &nBytes));

    // The script-facing controller reads the same through the delegate, typed by exact size.
    start(2);
    run([](int32 c, int64_t n) { return sine(c == 0 ? 1.0 : 0.25, 1000.0, 48000.0, n); }, 4800);
    auto* controller = new plg::Controller(delegate());
    EXPECT_EQ(std::string(controller->getDataDirectory()), folder);
    EXPECT_STREQ(controller->getVersion().toString(), "1.7.6");
    EXPECT_EQ(controller->getPropertyValueAsDouble(1036, 1.0), reading(1036));
    EXPECT_NEAR(controller->getPropertyValueAsDouble(1036, 1.0), -12.04, 0.01);
    EXPECT_EQ(controller->getPropertyValueAsInt(1036, 7), 7);
    EXPECT_EQ(controller->getPropertyValueAsInt(1024, 7), 0);
    EXPECT_EQ(controller->getPropertyValueAsDouble(1024, 2.5), 2.5);
    controller->setIntPropertyValue(1024, 0);
    EXPECT_EQ(reading(1030), FLOOR);
    util::release(controller);
}
