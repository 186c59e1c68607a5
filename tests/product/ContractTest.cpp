// The engine-editor contract's table against the engine that serves it, and the K-System scale
// facts against the kernel's calibration.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "product/Contract.h"
#include "product/KScale.h"
#include "product/Plugin.h"

namespace {

class TestPlugin : public vantor::Plugin {
public:
    const char* getBundleIdentifier() override { return "example.test.vantor"; }
    const char* getResourcesPath() override { return ""; }
    const char* getPluginPath() override { return ""; }
};

// The calibration gains between two scales differ by their noise levels, and every scale's
// meters top out at full scale.
TEST(ContractTest, ScaleFactsMatchTheCalibration)
{
    vantor::Kernel<double> kernel(48000.0);
    const vantor::KScaleFacts& k14 = *vantor::getKScaleFacts(vantor::KSCALE_14);
    for (int32_t s = vantor::KSCALE_FULL; s < vantor::KSCALE__count; ++s) {
        const auto scale = static_cast<vantor::KScale>(s);
        const vantor::KScaleFacts& facts = *vantor::getKScaleFacts(scale);
        const double gainDb =
            20.0 * std::log10(kernel.getCalibrationGain(scale) / kernel.getCalibrationGain(vantor::KSCALE_14));
        EXPECT_NEAR(gainDb, facts.noiseLevel - k14.noiseLevel, 1e-9) << facts.label;
        EXPECT_EQ(facts.reference + facts.headroom, 0.0) << facts.label;
    }
    EXPECT_STREQ(vantor::getKScaleFacts(static_cast<vantor::KScale>(9))->label, "K-14");
    EXPECT_STREQ(vantor::getKScaleFacts(static_cast<vantor::KScale>(-1))->label, "K-14");
}

// Each reading of each channel has one property, and a fresh engine starts every setting at
// its row's initial value and answers each id with its row's size.
TEST(ContractTest, EngineServesEveryRow)
{
    TestPlugin plugin;
    plugin.setChannelCount(2);
    std::set<std::pair<vantor::Reading, uint32_t>> readings;
    for (const vantor::Property& row : vantor::PROPERTIES) {
        plg::PropertyInfo info;
        info.nBytes = 0;
        plugin.getPropertyInfo(row.id, &info);
        EXPECT_EQ(info.nBytes, row.nBytes) << row.id;
        if (row.kind == vantor::PropertyKind::READING) {
            EXPECT_TRUE(readings.emplace(row.reading, row.channel).second) << row.id;
            EXPECT_EQ(vantor::readingProperty(row.reading, row.channel), row.id);
        } else if (row.kind == vantor::PropertyKind::SETTING) {
            int32_t value = -12345;
            plugin.getPropertyValue(row.id, &value);
            EXPECT_EQ(value, row.initial) << row.id;
        }
    }
    EXPECT_EQ(readings.size(), 10u);
}

} // namespace
