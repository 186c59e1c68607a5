/*
 * Describes a plug-in: its texts, version, category, class id, channel layouts and counts. The
 * constructor passes its texts, id and layouts through the setters, so the same truncation, null
 * handling and copying apply at construction and later. The layouts are copied into an array the
 * record owns, so the caller's array need not outlive the call.
 */
#include "plg/PluginInfo.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "util/Log.h"
#include "util/MallocText.h"
#include "util/text.h"

namespace plg {

namespace {

// Writes the text into a field of PluginInfo::TEXT_LENGTH characters, cut to fit.
void setText(char* field, const char* text)
{
    // At most TEXT_LENGTH - 1 bytes are kept, followed by the terminator. The field must really
    // have TEXT_LENGTH characters, since only a pointer arrives here.
    if (std::snprintf(field, PluginInfo::TEXT_LENGTH, "%s", text != nullptr ? text : "") < 0) {
        field[0] = '\0';
    }
}

// Reads one to eight hexadecimal digits (either case) as a 32-bit word.
bool parseUidWord(const char* group, uint32_t* word)
{
    uint32_t value = 0;
    size_t length = 0;
    for (; group[length] != '\0'; ++length) {
        const char c = group[length];
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        // A ninth digit is refused before the shift, which would otherwise push the first digit
        // out of the word. Leading zeros count towards the eight.
        if (length == 8) {
            return false;
        }
        // Each digit moves the earlier ones up by four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
        value = (value << 4) | digit;
    }
    *word = value;
    // An empty group has no digits and is invalid, although the word has been set to 0.
    return length > 0;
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
    // When given, the id must have four words; a null one leaves the zeros set by the initializer.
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

void PluginInfo::setUid(const char* text)
{
    std::vector<char*> pieces;
    util::explode(text, '-', pieces);
    std::vector<util::MallocText> groups(pieces.begin(), pieces.end());
    uint32_t words[4] = {};
    // At least four groups are needed, and any after the fourth are ignored. For example,
    // "1-A-ff-0" gives the words 1, 10, 255 and 0.
    bool valid = groups.size() >= 4;
    for (size_t i = 0; valid && i < 4; ++i) {
        valid = parseUidWord(groups[i].get(), &words[i]);
    }
    // The words were parsed into a local array, so a bad group anywhere leaves the previous id
    // whole rather than half replaced.
    if (!valid) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "PluginInfo: Invalid class id (" << (text != nullptr ? text : "") << ").";
        return;
    }
    setUid(words[0], words[1], words[2], words[3]);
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
    // Null or a zero count clears the layouts, keeping the pointer and the count in step.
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
    // The previous array is freed here, once its contents are no longer needed.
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
    // The id has four words; an index past them reads as 0.
    return index < 4 ? m_uid[index] : 0;
}

} // namespace plg
