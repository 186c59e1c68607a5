/*
 * Runs the metering plug-in without a host: it sets channel count and rate, sends audio through
 * process and reads the meters back by numeric property id. The channels' kernels are the shared
 * state: process feeds them, property writes and updateParameters hand them resets and selections,
 * and getPropertyValue reports from them. Three outcomes of a read are kept apart: -99.0 is the
 * floor of a kernel with nothing to show, NO_READING means the channel has no kernel, and an
 * untouched buffer means the id cannot be read. Where calls are refused, the log text is checked
 * as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "dsp/FlushToZeroScope.h"
#include "plg/BasicParameterList.h"
#include "product/Plugin.h"
#include "util/LogCapture.h"

namespace {

using vantor::Plugin;
using Kernel = vantor::Kernel<double>;

// The lowest finite float, widened to double. It lies far below the -99.0 floor, so a missing
// channel cannot be mistaken for a silent one.
constexpr double NO_READING = -3.4028234663852886e38;

// The product over a leaf that knows no bundle; it may choose the averaging type.
class TestPlugin : public Plugin {
public:
    const char* getBundleIdentifier() override { return "example.test.vantor"; }
    const char* getResourcesPath() override { return ""; }
    const char* getPluginPath() override { return ""; }
    using Plugin::setAverageType;
};

// Once both setters have run there is a kernel for channels 0 to channels - 1 at the given rate; a
// bare TestPlugin has none.
std::unique_ptr<TestPlugin> plugin(uint32_t channels, double fs = 48000)
{
    auto p = std::make_unique<TestPlugin>();
    p->setChannelCount(channels);
    p->setSampleRate(fs);
    return p;
}

// Starts from a value that no meter here gives, so a read that writes nothing comes back as
// 12345.0. Use it for the 8-byte readings only: a 4-byte property would overwrite just half of the
// double.
double read(Plugin& p, uint32_t id)
{
    double value = 12345.0;
    p.getPropertyValue(id, &value);
    return value;
}

// The payload is the channel index; the id selects the reset: 1024 for the clip value, 1027 for
// the loudness hold, 1033 for the peak hold.
bool write(Plugin& p, uint32_t id, uint32_t channel)
{
    return p.setPropertyValue(id, &channel, sizeof channel);
}

// Interleaved stereo: a sine of the amplitude on the left, silence on the right.
std::vector<double> leftSine(double amplitude, size_t frames, double fs = 48000)
{
    std::vector<double> x(2 * frames, 0.0);
    for (size_t j = 0; j < frames; ++j) {
        // At 48 kHz one cycle of 1 kHz takes 48 samples, so sample 12 falls on the crest and the
        // largest sample equals the amplitude. The expected peaks depend on this.
        x[2 * j] = amplitude * std::sin(2.0 * std::numbers::pi * 1000.0 * j / fs);
    }
    return x;
}

// Works in place, so x holds the output afterwards. The last block takes what is left: 48000
// frames in blocks of 512 give 93 full blocks and one of 384.
void process(Plugin& p, std::vector<double>& x, uint32_t channels = 2, uint32_t block = 512)
{
    const size_t frames = x.size() / channels;
    for (size_t done = 0; done < frames; done += block) {
        const auto n = static_cast<uint32_t>(std::min<size_t>(block, frames - done));
        bool silent = false;
        p.process(x.data() + done * channels, x.data() + done * channels, n, channels, &silent);
    }
}

TEST(PluginTest, Parameters)
{
    struct Row {
        uint32_t index;
        const char* name;
        plg::ParameterType type;
        double maximum;
    };
    const Row rows[] = {
        {0, "Minimize", plg::PARAMETER_TYPE_BOOLEAN, 1.0},
        {1, "Peak Hold", plg::PARAMETER_TYPE_BOOLEAN, 1.0},
        {2, "Upsample Rate", plg::PARAMETER_TYPE_INDEXED, 3.0},
    };
    TestPlugin p;
    for (const Row& row : rows) {
        plg::ParameterInfo info;
        // Filled with 9.0 first, so the zeros expected below prove that both fields were written.
        info.defaultValue = info.minValue = 9.0;
        p.getParameterInfo(row.index, &info);
        EXPECT_STREQ(info.name, row.name);
        EXPECT_EQ(info.type, row.type);
        EXPECT_EQ(info.defaultValue, 0.0);
        EXPECT_EQ(info.minValue, 0.0);
        EXPECT_EQ(info.maxValue, row.maximum);
    }
    // An index beyond the table is logged and leaves the record alone.
    const testsupport::LogCapture log;
    plg::ParameterInfo info;
    info.maxValue = 9.0;
    p.getParameterInfo(3, &info);
    // A null record is ignored without a log line, which is why the log below holds the message
    // for index 3 alone.
    p.getParameterInfo(1, nullptr);
    EXPECT_STREQ(info.name, "");
    EXPECT_EQ(info.maxValue, 9.0);
    EXPECT_EQ(testsupport::LogCapture::lines(), std::vector<std::string>{"Unrecognized parameter: 3."});
}

TEST(PluginTest, UpsampleRateTexts)
{
    TestPlugin p;
    const char* const labels[] = {"1", "2", "3", "4"};
    for (int32_t value = 0; value < 4; ++value) {
        // The value is an index from 0, the text the rate it selects: index 0 reads "1", index 3
        // reads "4". Values outside 0 to 3 have no text, nor do the two boolean parameters.
        EXPECT_STREQ(p.getParameterValueText(2, value), labels[value]);
    }
    EXPECT_EQ(p.getParameterValueText(2, 4), nullptr);
    EXPECT_EQ(p.getParameterValueText(2, -1), nullptr);
    EXPECT_EQ(p.getParameterValueText(1, 0), nullptr);
    EXPECT_EQ(p.getParameterValueText(0, 1), nullptr);
}

TEST(PluginTest, PropertySizes)
{
    // Entry i belongs to id 1024 + i, so entry 9 is id 1033. Resets and settings take 4 bytes,
    // readings 8.
    const uint32_t sizes[] = {4, 8, 8, 4, 8, 8, 8, 8, 8, 4, 8, 8, 8, 4, 4, 4};
    TestPlugin p;
    for (uint32_t id = 1024; id <= 1039; ++id) {
        plg::PropertyInfo info;
        p.getPropertyInfo(id, &info);
        EXPECT_EQ(info.nBytes, sizes[id - 1024]) << id;
    }
    plg::PropertyInfo version;
    p.getPropertyInfo(6, &version);
    EXPECT_EQ(version.nBytes, 44u);
    const testsupport::LogCapture log;
    // 1023 and 1040 are the direct neighbours of the range and catch an off-by-one at either end.
    // The 77 must survive, as an unknown id leaves the record alone.
    for (const uint32_t id : {1023u, 1040u, 0u}) {
        plg::PropertyInfo info;
        info.nBytes = 77;
        p.getPropertyInfo(id, &info);
        EXPECT_EQ(info.nBytes, 77u) << id;
    }
    EXPECT_EQ(testsupport::LogCapture::lines(), (std::vector<std::string>{"Unrecognized property: 1023.",
                                                              "Unrecognized property: 1040.",
                                                              "Unrecognized property: 0."}));
}

TEST(PluginTest, ReadingsOfEachChannel)
{
    // Left: a sine of amplitude 0.5; right: silence. Peak −6.02 dB, loudness −6.02 dB less the
    // high-pass's 0.1 dB; the clip value stays empty; silence reads the floor.
    auto p = plugin(2);
    std::vector<double> x = leftSine(0.5, 48000);
    process(*p, x);
    struct Case {
        uint32_t id;
        double expected;
        double tolerance;
    };
    // Left and right ids: 1035 and 1036 peak, 1032 and 1034 peak hold, 1030 and 1031 clip, 1028
    // and 1029 loudness, 1025 and 1026 loudness hold. The sine's RMS is 0.5 / sqrt(2), or -9.03
    // dB, so the loudness scale adds 3.01 dB to bring a sine to its peak level. The floor has to
    // match exactly, hence the zero tolerances.
    const Case cases[] = {
        {1035, -6.0206, 0.01}, {1036, -99.0, 0.0}, {1032, -6.0206, 1e-6}, {1034, -99.0, 0.0},
        {1030, -99.0, 0.0},    {1031, -99.0, 0.0}, {1028, -6.12, 0.02},   {1029, -99.0, 0.0},
        {1025, -6.12, 0.02},   {1026, -99.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(read(*p, c.id), c.expected, c.tolerance) << c.id;
    }
    // The reset property reads a 32-bit 0 and touches nothing else.
    int32_t words[2] = {-1, -1};
    p->getPropertyValue(1024, words);
    EXPECT_EQ(words[0], 0);
    EXPECT_EQ(words[1], -1);
}

TEST(PluginTest, ClipResetWrite)
{
    auto p = plugin(2);
    std::vector<double> x = leftSine(1.25, 4800);
    process(*p, x);
    // About 1.94 dB. A clip value appears only when samples reach full scale, so an amplitude of
    // 1.25 is needed here.
    const double clip = 20.0 * std::log10(1.25);
    EXPECT_NEAR(read(*p, 1030), clip, 1e-3);
    const double peak = read(*p, 1035);

    // The reset shows at once, before another block is processed, and the peak reading must stay
    // bit for bit the same.
    EXPECT_TRUE(write(*p, 1024, 0));
    EXPECT_EQ(read(*p, 1030), -99.0);
    EXPECT_EQ(read(*p, 1035), peak);
    // The next block: the clip value of that block alone, the floor without a full-scale sample.
    std::vector<double> quiet = leftSine(0.5, 512);
    process(*p, quiet);
    // If the reset only hid the old value until the next block, 1.94 dB would be back here.
    EXPECT_EQ(read(*p, 1030), -99.0);
    EXPECT_TRUE(write(*p, 1024, 0));
    std::vector<double> loud = leftSine(1.25, 512);
    process(*p, loud);
    EXPECT_NEAR(read(*p, 1030), clip, 1e-3);
}

TEST(PluginTest, HoldResetWrites)
{
    auto p = plugin(2);
    std::vector<double> loud = leftSine(1.0, 48000);
    process(*p, loud);
    // Two seconds at 0.25 (-12.04 dB) after one second at full scale: long enough for the peak and
    // loudness readings to come down, while the holds keep the loud part's 0 dB and -0.1 dB.
    std::vector<double> quiet = leftSine(0.25, 96000);
    process(*p, quiet);
    EXPECT_NEAR(read(*p, 1032), 0.0, 0.01);
    EXPECT_NEAR(read(*p, 1025), -0.1, 0.05);

    EXPECT_TRUE(write(*p, 1033, 0));
    EXPECT_TRUE(write(*p, 1027, 0));
    EXPECT_EQ(read(*p, 1032), -99.0);
    EXPECT_EQ(read(*p, 1025), -99.0);
    // The peak and loudness readings themselves are not affected.
    EXPECT_NEAR(read(*p, 1035), -12.04, 0.02);
    EXPECT_NEAR(read(*p, 1028), -12.14, 0.05);
    std::vector<double> block = leftSine(0.25, 512);
    process(*p, block);
    // One block after the reset the holds start again from the present level, not from the earlier
    // maximum.
    EXPECT_NEAR(read(*p, 1032), -12.04, 0.02);
    EXPECT_NEAR(read(*p, 1025), read(*p, 1028), 0.01);
}

TEST(PluginTest, WritesToAChannelWithoutAKernelChangeNothing)
{
    auto p = plugin(2);
    for (const uint32_t id : {1024u, 1027u, 1033u}) {
        // A channel index out of range still counts as a valid write: it returns true and does
        // nothing. Index 2 is the first one past a stereo instance.
        EXPECT_TRUE(write(*p, id, 5)) << id;
        EXPECT_TRUE(write(*p, id, 2)) << id;
    }
    for (uint32_t channel = 0; channel < 2; ++channel) {
        const Kernel* k = p->getMeteringKernel(channel);
        ASSERT_NE(k, nullptr);
        EXPECT_FALSE(k->isPeakClipResetPending() || k->isPeakHoldResetPending() || k->isLoudnessHoldResetPending());
    }
    // Before any kernel exists writes are accepted and ignored, and readings have no value.
    TestPlugin empty;
    EXPECT_TRUE(write(empty, 1024, 0));
    for (uint32_t id = 1025; id <= 1036; ++id) {
        // 1027 and 1033 are write-only, so read would return its own 12345.0 for them.
        if (id != 1027 && id != 1033) {
            EXPECT_EQ(read(empty, id), NO_READING) << id;
        }
    }
}

TEST(PluginTest, MonoInstanceHasNoSecondChannel)
{
    auto p = plugin(1);
    std::vector<double> x(512, 0.25);
    process(*p, x, 1);
    EXPECT_NEAR(read(*p, 1035), -12.04, 0.01);
    // These are the second channel's ids. A stereo instance with a silent right channel would read
    // -99.0 here instead.
    for (const uint32_t id : {1026u, 1029u, 1031u, 1034u, 1036u}) {
        EXPECT_EQ(read(*p, id), NO_READING) << id;
    }
}

TEST(PluginTest, WrongWritesAreRefused)
{
    auto p = plugin(2);
    const testsupport::LogCapture log;
    const uint64_t wide = 0;
    const uint16_t narrow = 0;
    // Unlike a channel index out of range, a wrong size or a null pointer is refused with false
    // and logged. The null case states the right size, so its message reads "4 bytes, 4 expected".
    EXPECT_FALSE(p->setPropertyValue(1024, &wide, sizeof wide));
    EXPECT_FALSE(p->setPropertyValue(1033, &narrow, sizeof narrow));
    EXPECT_FALSE(p->setPropertyValue(1027, nullptr, 4));
    // Readings and unknown ids are not writable.
    const double value = 0.0;
    EXPECT_FALSE(p->setPropertyValue(1035, &value, sizeof value));
    EXPECT_FALSE(p->setPropertyValue(2000, &value, sizeof value));
    const Kernel* k = p->getMeteringKernel(0);
    EXPECT_FALSE(k->isPeakClipResetPending() || k->isPeakHoldResetPending() || k->isLoudnessHoldResetPending());
    EXPECT_EQ(testsupport::LogCapture::lines(), (std::vector<std::string>{
                                       "Plugin: Invalid data for property 1024 (8 bytes, 4 expected).",
                                       "Plugin: Invalid data for property 1033 (2 bytes, 4 expected).",
                                       "Plugin: Invalid data for property 1027 (4 bytes, 4 expected).",
                                       "Unrecognized or read-only property: 1035.",
                                       "Unrecognized or read-only property: 2000.",
                                   }));
}

TEST(PluginTest, WriteOnlyAndUnknownIdsReadNothing)
{
    auto p = plugin(2);
    const testsupport::LogCapture log;
    for (const uint32_t id : {1027u, 1033u, 1040u}) {
        // Nothing is written on a failed read, so a caller's buffer keeps its old content.
        EXPECT_EQ(read(*p, id), 12345.0) << id;
    }
    EXPECT_EQ(testsupport::LogCapture::lines(), (std::vector<std::string>{"Unrecognized or write-only property: 1027.",
                                                              "Unrecognized or write-only property: 1033.",
                                                              "Unrecognized or write-only property: 1040."}));
}

TEST(PluginTest, LoudnessReadsZeroUnlessTheAveragingIsRms)
{
    auto p = plugin(1);
    std::vector<double> x(4096, 0.5);
    process(*p, x, 1);
    EXPECT_EQ(p->getAverageType(), vantor::AVERAGE_TYPE_RMS);
    // Must differ from zero first; otherwise the zeros below could not be put down to the
    // averaging type.
    EXPECT_NE(read(*p, 1025), 0.0);
    EXPECT_EQ(read(*p, 1026), NO_READING);
    for (const vantor::AverageType type : {vantor::AVERAGE_TYPE_ITU_FAST, vantor::AVERAGE_TYPE_ITU_SLOW}) {
        p->setAverageType(type);
        // Also for the channel without a kernel.
        for (const uint32_t id : {1025u, 1026u, 1028u, 1029u}) {
            // The averaging type outranks the missing kernel: channel 1 reads 0.0 here, though the
            // same id gave NO_READING under RMS. The peak ids below are not affected.
            EXPECT_EQ(read(*p, id), 0.0) << id;
        }
        EXPECT_NEAR(read(*p, 1035), -6.02, 0.01);
        EXPECT_EQ(read(*p, 1036), NO_READING);
    }
}

TEST(PluginTest, UpdateParametersReachesEveryKernel)
{
    // Upsample plain values: rounded to the nearest index and clamped; NaN reads 0.
    struct Case {
        double value;
        vantor::UpsampleRate index;
    };
    // The enumerators count from index 0: 1.4 rounds to 1, which is UPSAMPLE_RATE_2, and 7.0 is
    // held at 3, which is UPSAMPLE_RATE_4. C++ leaves the conversion of 1e300 or NaN to an integer
    // undefined, so the range has to be settled while the value is still a double.
    const Case cases[] = {{3.0, vantor::UPSAMPLE_RATE_4}, {1.4, vantor::UPSAMPLE_RATE_2},
                          {2.6, vantor::UPSAMPLE_RATE_4}, {7.0, vantor::UPSAMPLE_RATE_4},
                          {-2.0, vantor::UPSAMPLE_RATE_1}, {1e300, vantor::UPSAMPLE_RATE_4},
                          {std::numeric_limits<double>::quiet_NaN(), vantor::UPSAMPLE_RATE_1}};
    auto p = plugin(2);
    plg::BasicParameterList list(3);
    plg::TransportInfo transport;
    for (const Case& c : cases) {
        list.setParameterValue(2, c.value);
        p->updateParameters(&list, &transport);
        for (uint32_t channel = 0; channel < 2; ++channel) {
            EXPECT_EQ(p->getMeteringKernel(channel)->getUpsampleRate(), c.index) << c.value;
        }
    }
    // A change resets the peak meters at the next block.
    std::vector<double> x = leftSine(1.0, 512);
    process(*p, x);
    // The table ended on NaN, which selected index 0, so index 1 is a real change and triggers the
    // reset. The readings drop to the floor while the reset is still pending.
    list.setParameterValue(2, 1.0);
    p->updateParameters(&list, &transport);
    EXPECT_TRUE(p->getMeteringKernel(0)->isPeakResetPending());
    EXPECT_EQ(read(*p, 1035), -99.0);
    EXPECT_EQ(read(*p, 1032), -99.0);

    // Peak Hold reaches the kernels; the output mode follows the selected one on every block.
    list.setParameterValue(1, 1.0);
    // Set on the kernel directly, past the plug-in's own selection, to show that updateParameters
    // writes the selected mode over it.
    p->getMeteringKernel(1)->setOutputMode(vantor::OUTPUT_MODE_SILENCE);
    p->updateParameters(&list, &transport);
    for (uint32_t channel = 0; channel < 2; ++channel) {
        EXPECT_TRUE(p->getMeteringKernel(channel)->isPeakHoldEnabled());
        EXPECT_EQ(p->getMeteringKernel(channel)->getOutputMode(), vantor::OUTPUT_MODE_PASS_THROUGH);
    }
    // Both pointers may be null; the call just has to return.
    p->updateParameters(nullptr, nullptr);
}

TEST(PluginTest, ResetRequestsEveryKernel)
{
    auto p = plugin(2);
    std::vector<double> x = leftSine(1.0, 4800);
    process(*p, x);
    // The kernels carry out the reset later, but the readings below must already show the floor
    // without another block.
    p->reset();
    for (uint32_t channel = 0; channel < 2; ++channel) {
        const Kernel* k = p->getMeteringKernel(channel);
        EXPECT_TRUE(k->isPeakResetPending() && k->isLoudnessResetPending() && k->isNoiseResetPending());
    }
    for (const uint32_t id : {1035u, 1030u, 1032u, 1028u}) {
        EXPECT_EQ(read(*p, id), -99.0) << id;
    }
}

TEST(PluginTest, AudioPassesThroughUnchanged)
{
    // Three channels on a stereo instance: the third has no kernel and is copied through.
    auto p = plugin(2);
    std::vector<double> in(3 * 5000);
    std::vector<float> inFloat(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // Channel 0 goes above full scale and the others stay below it, so even clipping samples
        // must come out unaltered.
        in[i] = std::sin(0.01 * i) * (i % 3 == 0 ? 1.5 : 0.3);
        inFloat[i] = static_cast<float>(in[i]);
    }
    for (const bool incoming : {false, true}) {
        // Output filled with 9.0 beforehand, so a sample that is never written fails the
        // comparison.
        std::vector<double> out(in.size(), 9.0);
        bool silent = incoming;
        p->process(in.data(), out.data(), 5000, 3, &silent);
        // Exact equality, in double here and in float below: metering may not add even a rounding
        // error. The silence flag has to come back as it went in.
        EXPECT_EQ(out, in);
        EXPECT_EQ(silent, incoming);

        std::vector<float> outFloat(inFloat.size(), 9.0f);
        silent = incoming;
        p->process(inFloat.data(), outFloat.data(), 5000, 3, &silent);
        EXPECT_EQ(outFloat, inFloat);
        EXPECT_EQ(silent, incoming);
    }
    EXPECT_NEAR(read(*p, 1030), 20.0 * std::log10(1.5), 1e-3);
}

// The kernels of a block run under one flush-to-zero scope: after the block, with the modes
// clear or set before it, the floating-point modes are what they were.
TEST(PluginTest, ProcessRestoresTheFloatingPointModes)
{
    auto p = plugin(2);
    std::vector<double> x = leftSine(1.5, 1000);
    std::vector<float> xFloat(x.begin(), x.end());
    for (const bool flushing : {false, true}) {
        // The optional lets the scope open on a condition and still last to the end of the
        // iteration; a local inside the if would end too early.
        std::optional<dsp::FlushToZeroScope> flush;
        if (flushing) {
            flush.emplace();
        }
        // Taken after the scope may have opened. The second pass catches a process that clears the
        // modes on leaving instead of restoring them.
        const uint64_t modes = dsp::FlushToZeroScope::read();
        bool silent = false;
        p->process(x.data(), x.data(), 1000, 2, &silent);
        EXPECT_EQ(dsp::FlushToZeroScope::read(), modes) << flushing;
        p->process(xFloat.data(), xFloat.data(), 1000, 2, &silent);
        EXPECT_EQ(dsp::FlushToZeroScope::read(), modes) << flushing;
    }
    EXPECT_NEAR(read(*p, 1030), 20.0 * std::log10(1.5), 1e-3);
}

TEST(PluginTest, KernelsFollowTheSampleRate)
{
    auto p = plugin(2, 96000);
    EXPECT_EQ(p->getMeteringKernel(1)->getSampleRate(), 96000.0);
    EXPECT_EQ(p->getMeteringKernel(2), nullptr);
    // A new rate makes new kernels, so fetch the pointer again afterwards and do not keep one from
    // before.
    p->setSampleRate(44100);
    EXPECT_EQ(p->getMeteringKernel(0)->getSampleRate(), 44100.0);
}

} // namespace

// The 32-bit counterpart of read, for ids 1037 to 1039. A read that writes nothing returns -12345,
// which is no setting's value.
int32_t readSetting(Plugin& p, uint32_t id)
{
    int32_t value = -12345;
    p.getPropertyValue(id, &value);
    return value;
}

// Returns true even when the value is out of range, since the plug-in clamps it; false is for a
// wrong size or a null pointer.
bool writeSetting(Plugin& p, uint32_t id, int32_t value)
{
    return p.setPropertyValue(id, &value, sizeof value);
}

TEST(PluginTest, SettingsAreCheckedClampedAndReachEveryKernel)
{
    struct Case {
        uint32_t id;
        int32_t written;
        int32_t stored;
        const char* log;
    };
    // Out-of-range values go to the nearer end: for 1037, 9 becomes 3 and -1 becomes 0, while 1038
    // ends at 2. The log names both the value written and the one used.
    const Case cases[] = {
        {1037, vantor::KSCALE_20, vantor::KSCALE_20, nullptr},
        {1037, vantor::KSCALE_FULL, vantor::KSCALE_FULL, nullptr},
        {1037, 9, vantor::KSCALE_20, "Plugin: Value 9 for property 1037 out of range; 3 used."},
        {1037, -1, vantor::KSCALE_FULL, "Plugin: Value -1 for property 1037 out of range; 0 used."},
        {1038, vantor::AVERAGE_TYPE_ITU_SLOW, vantor::AVERAGE_TYPE_ITU_SLOW, nullptr},
        {1038, 3, vantor::AVERAGE_TYPE_RMS, "Plugin: Value 3 for property 1038 out of range; 2 used."},
        {1039, vantor::OUTPUT_MODE_NOISE, vantor::OUTPUT_MODE_NOISE, nullptr},
        {1039, INT32_MIN, vantor::OUTPUT_MODE_PASS_THROUGH,
         "Plugin: Value -2147483648 for property 1039 out of range; 0 used."},
    };
    auto p = plugin(2);
    plg::BasicParameterList list(3);
    plg::TransportInfo transport;
    for (const Case& c : cases) {
        // One capture for each case, so that the comparison at the end sees this case's message
        // alone, or none.
        const testsupport::LogCapture log;
        EXPECT_TRUE(writeSetting(*p, c.id, c.written)) << c.id << " " << c.written;
        EXPECT_EQ(readSetting(*p, c.id), c.stored) << c.id << " " << c.written;
        // Reading the property back needs no update, but the kernels are looked at only after
        // updateParameters has passed the selections on.
        p->updateParameters(&list, &transport);
        for (uint32_t channel = 0; channel < 2; ++channel) {
            const Kernel* k = p->getMeteringKernel(channel);
            const int32_t seen = c.id == 1037   ? k->getKScale()
                                 : c.id == 1038 ? k->getAverageType()
                                                : k->getOutputMode();
            EXPECT_EQ(seen, c.stored) << c.id << " " << c.written;
        }
        EXPECT_EQ(testsupport::LogCapture::lines(), c.log ? std::vector<std::string>{c.log} : std::vector<std::string>{});
    }
    // Kernels made later (a new rate) start with the selections.
    writeSetting(*p, 1037, vantor::KSCALE_12);
    // No updateParameters call comes between the write and the check, so the new kernels must take
    // the scale when they are made.
    p->setSampleRate(44100);
    EXPECT_EQ(p->getMeteringKernel(1)->getKScale(), vantor::KSCALE_12);
    EXPECT_EQ(p->getMeteringKernel(1)->getAverageType(), vantor::AVERAGE_TYPE_RMS);
}

TEST(PluginTest, WrongSettingWritesAreRefused)
{
    auto p = plugin(1);
    const testsupport::LogCapture log;
    const double wide = 1.0;
    EXPECT_FALSE(p->setPropertyValue(1037, &wide, sizeof wide));
    EXPECT_FALSE(p->setPropertyValue(1039, nullptr, 4));
    // Nothing valid was written before, so these are also the values that a new instance starts
    // with.
    EXPECT_EQ(readSetting(*p, 1037), vantor::KSCALE_14);
    EXPECT_EQ(readSetting(*p, 1039), vantor::OUTPUT_MODE_PASS_THROUGH);
    EXPECT_EQ(testsupport::LogCapture::lines(), (std::vector<std::string>{
                                       "Plugin: Invalid data for property 1037 (8 bytes, 4 expected).",
                                       "Plugin: Invalid data for property 1039 (4 bytes, 4 expected).",
                                   }));
}

TEST(PluginTest, NoiseAndSilenceReplaceTheOutput)
{
    // The calibration noise reads the scale's loudness on the meter; silence reads the floor.
    struct Case {
        int32_t scale;
        double loudness;
    };
    const Case cases[] = {{vantor::KSCALE_12, -12.0}, {vantor::KSCALE_20, -20.0}};
    for (const Case& c : cases) {
        auto p = plugin(1);
        plg::BasicParameterList list(3);
        plg::TransportInfo transport;
        writeSetting(*p, 1037, c.scale);
        writeSetting(*p, 1039, vantor::OUTPUT_MODE_NOISE);
        // 300 blocks of 512 are 3.2 seconds at 48 kHz, time for the loudness to settle. The input
        // is zero, so what the meter shows must come from the generated noise.
        std::vector<double> x(512 * 300, 0.0);
        for (size_t done = 0; done < x.size(); done += 512) {
            p->updateParameters(&list, &transport);
            bool silent = false;
            p->process(x.data() + done, x.data() + done, 512, 1, &silent);
        }
        EXPECT_NEAR(read(*p, 1028), c.loudness, 1.0) << c.scale;
        // Two neighbouring samples are added because a single noise sample could happen to be
        // zero.
        EXPECT_GT(std::abs(x.back()) + std::abs(x[x.size() - 2]), 0.0);

        writeSetting(*p, 1039, vantor::OUTPUT_MODE_SILENCE);
        // A steady 0.25 at the input means a zero at the output can only come from the silence
        // mode. The length is no multiple of 512, so the last block has 384 samples.
        std::vector<double> y(48000, 0.25);
        for (size_t done = 0; done < y.size(); done += 512) {
            p->updateParameters(&list, &transport);
            bool silent = false;
            const auto n = static_cast<uint32_t>(std::min<size_t>(512, y.size() - done));
            p->process(y.data() + done, y.data() + done, n, 1, &silent);
        }
        // Checked from the first sample on: the mode takes effect with the first block after
        // updateParameters, and no noise may linger.
        EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](double v) { return v == 0.0; }));
    }
}
