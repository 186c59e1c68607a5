/*
 * Pins the identity that the product reports to hosts: names, version, category, channel layouts
 * and the four words of its class id. Both tests read one shared PluginInfo record through
 * getPluginInfo.
 */
#include <gtest/gtest.h>

#include "plg/PluginInfo.h"

using namespace plg;

TEST(ProductPluginInfoTest, DescribesTheProduct)
{
    const PluginInfo* info = getPluginInfo();
    ASSERT_NE(info, nullptr);
    // A second call must return the same record, not a fresh one.
    EXPECT_EQ(getPluginInfo(), info);
    EXPECT_STREQ(info->getName(), "Vantor K-Meter");
    EXPECT_STREQ(info->getVendor(), "Lorvane");
    EXPECT_STREQ(info->getEmail(), "support@lorvane.example");
    EXPECT_STREQ(info->getUrl(), "https://www.lorvane.example");
    // The first letter goes in the highest byte, which makes 0x564E4B4D.
    EXPECT_EQ(info->getFourCharCode(), ('V' << 24) | ('N' << 16) | ('K' << 8) | 'M');
    EXPECT_STREQ(info->getVersion().toString(), "1.7.6");
    EXPECT_EQ(info->getCategory(), CATEGORY_ANALYSIS);
    EXPECT_EQ(info->getMaxChannelCount(), 2u);
    EXPECT_EQ(info->getParameterCount(), 3u);
    EXPECT_EQ(info->getPresetCount(), 0u);
    ASSERT_EQ(info->getChannelLayoutCount(), 2u);
    EXPECT_EQ(info->getChannelLayouts()[0], CHANNEL_LAYOUT_MONO);
    EXPECT_EQ(info->getChannelLayouts()[1], CHANNEL_LAYOUT_STEREO);
}

// Hosts store the class id in their sessions: a change would orphan every saved session.
TEST(ProductPluginInfoTest, ClassIdNeverChanges)
{
    const PluginInfo* info = getPluginInfo();
    // Word 0 is the leftmost group of the class id, so the order of the words counts too.
    EXPECT_EQ(info->getUid(0), 0x1A33FC93u);
    EXPECT_EQ(info->getUid(1), 0x71F3F96Au);
    EXPECT_EQ(info->getUid(2), 0x8C48E010u);
    EXPECT_EQ(info->getUid(3), 0xC0C398DCu);
}
