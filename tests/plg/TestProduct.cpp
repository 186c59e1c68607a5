/*
 * Describes the test product in one PluginInfo, built on the first call and shared by every later
 * one, so callers must not delete it.
 */
#include "TestProduct.h"

namespace plg {

PluginInfo* getPluginInfo()
{
    static PluginInfo* info = [] {
        static const ChannelLayout layouts[] = {CHANNEL_LAYOUT_MONO, CHANNEL_LAYOUT_STEREO, CHANNEL_LAYOUT_7_1_CINE};
        static const uint32_t uid[] = {1, 2, 3, 4};
        return new PluginInfo("Test Plugin", "Test Vendor", "", "", 0x54455354, uid, Version(2, 3, 4),
                              CATEGORY_ANALYSIS, layouts, 3, test::MAX_CHANNELS, 2, 0);
    }();
    return info;
}

} // namespace plg
