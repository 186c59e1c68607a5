#include "plg/PluginInfo.h"

#include <memory>

namespace plg {

namespace {

// Hosts store the class id in their sessions: it never changes.
constexpr char CLASS_ID[] = "1A33FC93-71F3F96A-8C48E010-C0C398DC";

constexpr int32_t fourCharCode(const char (&code)[5])
{
    return static_cast<int32_t>((uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
                                (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3])));
}

PluginInfo* makePluginInfo()
{
    PluginInfo* info = new PluginInfo("My Plugin", "My Company", "", "", 0, nullptr, Version(1, 0, 0),
                                      CATEGORY_UNKNOWN, nullptr, 0, 2, 0, 0);
    info->setName("Vantor K-Meter");
    info->setFourCharCode(fourCharCode("VNKM"));
    info->setUid(CLASS_ID);
    info->setVersion(1, 7, 6);
    info->setCategory(CATEGORY_ANALYSIS);
    info->setVendor("Lorvane");
    info->setEmail("support@lorvane.example");
    info->setUrl("https://www.lorvane.example");
    info->setMaxChannelCount(2);
    info->setParameterCount(3);
    static const ChannelLayout layouts[] = {CHANNEL_LAYOUT_MONO, CHANNEL_LAYOUT_STEREO};
    info->setChannelLayouts(layouts, 2);
    return info;
}

} // namespace

PluginInfo* getPluginInfo()
{
    // Freed when the module is unloaded, so that a host loading it again and again loses nothing.
    static const std::unique_ptr<PluginInfo> info(makePluginInfo());
    return info.get();
}

} // namespace plg
