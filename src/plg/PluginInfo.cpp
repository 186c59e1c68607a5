#include "plg/PluginInfo.h"

#include <cstdio>

namespace plg {

namespace {

// Writes the text into a field of PluginInfo::TEXT_LENGTH characters, cut to fit.
void setText(char* field, const char* text)
{
    if (std::snprintf(field, PluginInfo::TEXT_LENGTH, "%s", text != nullptr ? text : "") < 0) {
        field[0] = '\0';
    }
}

} // namespace

PluginInfo::PluginInfo(const char* name, const char* vendor, const char* email, const char* url,
                       int32_t fourCharCode, const uint32_t* uid, const Version& version, Category category,
                       const ChannelLayout* layouts, uint32_t layoutCount, uint32_t maxChannelCount,
                       uint32_t parameterCount, uint32_t presetCount)
    : m_fourCharCode(fourCharCode),
      m_version(version),
      m_category(category),
      m_uid(),
      m_maxChannelCount(maxChannelCount),
      m_parameterCount(parameterCount),
      m_presetCount(presetCount)
{
    setName(name);
    setVendor(vendor);
    setEmail(email);
    setUrl(url);
    if (uid != nullptr) {
        setUid(uid[0], uid[1], uid[2], uid[3]);
    }
    setChannelLayouts(layouts, layoutCount);
}

PluginInfo::~PluginInfo() = default;

void PluginInfo::setName(const char* name)
{
    setText(m_name, name);
}

void PluginInfo::setVendor(const char* vendor)
{
    setText(m_vendor, vendor);
}

void PluginInfo::setEmail(const char* email)
{
    setText(m_email, email);
}

void PluginInfo::setUrl(const char* url)
{
    setText(m_url, url);
}

void PluginInfo::setFourCharCode(int32_t code)
{
    m_fourCharCode = code;
}

void PluginInfo::setVersion(int32_t major, int32_t minor, int32_t build)
{
    m_version = Version(major, minor, build);
}

void PluginInfo::setCategory(Category category)
{
    m_category = category;
}

void PluginInfo::setUid(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3)
{
    m_uid[0] = word0;
    m_uid[1] = word1;
    m_uid[2] = word2;
    m_uid[3] = word3;
}

void PluginInfo::setChannelLayouts(const ChannelLayout* layouts, uint32_t count)
{
    if (layouts == nullptr || count == 0) {
        m_channelLayouts.reset();
        m_channelLayoutCount = 0;
        return;
    }
    // Copy before freeing: the array passed may be this record's own.
    std::unique_ptr<ChannelLayout[]> copy(new ChannelLayout[count]);
    for (uint32_t i = 0; i < count; ++i) {
        copy[i] = layouts[i];
    }
    m_channelLayouts = std::move(copy);
    m_channelLayoutCount = count;
}

void PluginInfo::setMaxChannelCount(uint32_t count)
{
    m_maxChannelCount = count;
}

void PluginInfo::setParameterCount(uint32_t count)
{
    m_parameterCount = count;
}

void PluginInfo::setPresetCount(uint32_t count)
{
    m_presetCount = count;
}

uint32_t PluginInfo::getUid(uint32_t index) const
{
    return index < 4 ? m_uid[index] : 0;
}

} // namespace plg
