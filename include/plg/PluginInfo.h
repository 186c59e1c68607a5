#pragma once

#include <cstdint>
#include <memory>

#include "plg/Category.h"
#include "plg/ChannelLayout.h"
#include "plg/Version.h"

namespace plg {

// The compiled-in description of the plug-in: names, contacts, class id, version, category,
// accepted channel layouts and counts. One process-wide instance (see getPluginInfo).
class PluginInfo {
public:
    static constexpr uint32_t TEXT_LENGTH = 256;

    // Texts longer than 255 characters are cut; a null text is empty. A null class id gives four
    // zero words; the layout array is copied.
    PluginInfo(const char* name, const char* vendor, const char* email, const char* url, int32_t fourCharCode,
               const uint32_t* uid, const Version& version, Category category, const ChannelLayout* layouts,
               uint32_t layoutCount, uint32_t maxChannelCount, uint32_t parameterCount, uint32_t presetCount);
    PluginInfo(const PluginInfo&) = delete;
    PluginInfo& operator=(const PluginInfo&) = delete;
    ~PluginInfo();

    void setName(const char* name);
    void setVendor(const char* vendor);
    void setEmail(const char* email);
    void setUrl(const char* url);
    void setFourCharCode(int32_t code);
    void setVersion(int32_t major, int32_t minor, int32_t build);
    void setCategory(Category category);
    // Reads "XXXXXXXX-XXXXXXXX-XXXXXXXX-XXXXXXXX" (hexadecimal, either case) into the four words.
    // A text without four such groups is logged and leaves the class id unchanged.
    void setUid(const char* text);
    void setUid(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3);
    // Copies the layouts; a count of 0 (or a null array) leaves none.
    void setChannelLayouts(const ChannelLayout* layouts, uint32_t count);
    void setMaxChannelCount(uint32_t count);
    void setParameterCount(uint32_t count);
    void setPresetCount(uint32_t count);

    const char* getName() const { return m_name; }
    const char* getVendor() const { return m_vendor; }
    const char* getEmail() const { return m_email; }
    const char* getUrl() const { return m_url; }
    int32_t getFourCharCode() const { return m_fourCharCode; }
    Version getVersion() const { return m_version; }
    Category getCategory() const { return m_category; }
    // Word 0 to 3; 0 for any other index.
    uint32_t getUid(uint32_t index) const;
    // Null when there are none.
    const ChannelLayout* getChannelLayouts() const { return m_channelLayouts.get(); }
    uint32_t getChannelLayoutCount() const { return m_channelLayoutCount; }
    uint32_t getMaxChannelCount() const { return m_maxChannelCount; }
    uint32_t getParameterCount() const { return m_parameterCount; }
    uint32_t getPresetCount() const { return m_presetCount; }

private:
    char m_name[TEXT_LENGTH];
    char m_vendor[TEXT_LENGTH];
    char m_email[TEXT_LENGTH];
    char m_url[TEXT_LENGTH];
    int32_t m_fourCharCode;
    Version m_version;
    Category m_category;
    uint32_t m_uid[4];
    std::unique_ptr<ChannelLayout[]> m_channelLayouts;
    uint32_t m_channelLayoutCount = 0;
    uint32_t m_maxChannelCount;
    uint32_t m_parameterCount;
    uint32_t m_presetCount;
};

// The one hook a product must give: the framework declares it and calls it, each product (and
// each test bundle) defines it once, and the link resolves it; a module without it does not link.
// Everything else the product hands over through its module's entry (PLG_VST3_MODULE,
// plg/Vst3Factory.h). The process-wide descriptor, built on the first call and unchanged
// afterwards. First call from the host's main thread; afterwards read-only.
PluginInfo* getPluginInfo();

} // namespace plg
