/*
 * Checks the descriptive data of a plug-in: version numbers and their text, the info record with
 * its texts, class id and channel layouts, and the tables that link layouts to speakers and
 * arrangement bits. The tests mostly build a record, change it through a setter and read it back,
 * including cut, null and malformed input. The layout tests read the tables in both directions and
 * compare the results with each other. Rejected class ids are also checked through the captured
 * log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "plg/ChannelLayout.h"
#include "plg/PluginInfo.h"
#include "plg/SpeakerType.h"
#include "plg/Version.h"
#include "util/LogCapture.h"

using namespace plg;

namespace {

// The base record for the setter tests: null class id, null layout array with count 0, at most two
// channels, and no parameters or presets.
PluginInfo makeDefaultInfo()
{
    return PluginInfo("My Plugin", "My Company", "", "", 0, nullptr, Version(1, 0, 0), CATEGORY_UNKNOWN, nullptr, 0,
                      2, 0, 0);
}

} // namespace

TEST(VersionTest, TextShowsTheNumbers)
{
    struct Case {
        Version version;
        const char* text;
    };
    // Numbers left out of the constructor count as 0, so Version(3) reads 3.0.0. Negative and
    // multi-digit numbers are printed as they are, without padding.
    const Case cases[] = {
        {Version(1, 7, 6), "1.7.6"},
        {Version(), "0.0.0"},
        {Version(3), "3.0.0"},
        {Version(3, 2), "3.2.0"},
        {Version(-1, 10, 200), "-1.10.200"},
        // Three of the widest numbers need 35 characters; the text keeps the first 31.
        {Version(INT32_MIN, INT32_MIN, INT32_MIN), "-2147483648.-2147483648.-214748"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.version.toString(), c.text);
    }
    const Version v(1, 7, 6);
    EXPECT_EQ(v.major, 1);
    EXPECT_EQ(v.minor, 7);
    EXPECT_EQ(v.build, 6);
}

TEST(VersionTest, CarriesFortyFourBytesInOrder)
{
    // The raw bytes matter because the version is also handed out as a 44-byte property: three
    // 4-byte numbers make 12 bytes, and 32 are left for the text, 31 characters and a terminator.
    const Version v(1, 7, 6);
    unsigned char bytes[44];
    std::memcpy(bytes, &v, sizeof bytes);
    // Each number has its lowest byte first, so this check holds on little-endian machines.
    const unsigned char numbers[12] = {1, 0, 0, 0, 7, 0, 0, 0, 6, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes, numbers, sizeof numbers), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 12), "1.7.6");
}

TEST(PluginInfoTest, SetVersionReformatsTheText)
{
    PluginInfo info = makeDefaultInfo();
    EXPECT_STREQ(info.getVersion().toString(), "1.0.0");
    // The text is stored beside the numbers, so a setter that changed only the numbers would leave
    // 1.0.0 here.
    info.setVersion(1, 7, 6);
    EXPECT_STREQ(info.getVersion().toString(), "1.7.6");
    EXPECT_EQ(info.getVersion().minor, 7);
}

TEST(PluginInfoTest, ConstructorKeepsEveryField)
{
    const ChannelLayout layouts[] = {CHANNEL_LAYOUT_STEREO, CHANNEL_LAYOUT_5_1_A};
    // The outer words have their top bit set, which would show a sign or width error in storing
    // them.
    const uint32_t uid[] = {0xDEADBEEF, 1, 2, 0xFFFFFFFF};
    PluginInfo info("Name", "Vendor", "mail@example.org", "https://example.org", 0x41424344, uid, Version(4, 5, 6),
                    CATEGORY_SYNTH, layouts, 2, 6, 3, 1);
    EXPECT_STREQ(info.getName(), "Name");
    EXPECT_STREQ(info.getVendor(), "Vendor");
    EXPECT_STREQ(info.getEmail(), "mail@example.org");
    EXPECT_STREQ(info.getUrl(), "https://example.org");
    EXPECT_EQ(info.getFourCharCode(), 0x41424344);
    EXPECT_STREQ(info.getVersion().toString(), "4.5.6");
    EXPECT_EQ(info.getCategory(), CATEGORY_SYNTH);
    EXPECT_EQ(info.getUid(0), 0xDEADBEEFu);
    EXPECT_EQ(info.getUid(3), 0xFFFFFFFFu);
    ASSERT_EQ(info.getChannelLayoutCount(), 2u);
    // A different address shows that the record holds its own copy of the array.
    EXPECT_NE(info.getChannelLayouts(), layouts);
    EXPECT_EQ(info.getChannelLayouts()[1], CHANNEL_LAYOUT_5_1_A);
    EXPECT_EQ(info.getMaxChannelCount(), 6u);
    EXPECT_EQ(info.getParameterCount(), 3u);
    EXPECT_EQ(info.getPresetCount(), 1u);

    // A null class id reads as four zero words, and no layouts read as a null array with count 0.
    const PluginInfo empty = makeDefaultInfo();
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(empty.getUid(i), 0u);
    }
    EXPECT_EQ(empty.getChannelLayouts(), nullptr);
    EXPECT_EQ(empty.getChannelLayoutCount(), 0u);
}

TEST(PluginInfoTest, TextsAreCutTo255Characters)
{
    PluginInfo info = makeDefaultInfo();
    // With 300 characters the text is longer than the 255 that are kept.
    const std::string longText(300, 'x');
    info.setName(longText.c_str());
    info.setVendor(longText.c_str());
    info.setEmail(longText.c_str());
    info.setUrl(longText.c_str());
    EXPECT_EQ(std::string(info.getName()), longText.substr(0, 255));
    EXPECT_EQ(std::strlen(info.getVendor()), 255u);
    EXPECT_EQ(std::strlen(info.getEmail()), 255u);
    EXPECT_EQ(std::strlen(info.getUrl()), 255u);
    // Null clears the name instead of leaving the earlier long text in place.
    info.setName(nullptr);
    EXPECT_STREQ(info.getName(), "");
}

TEST(PluginInfoTest, SetChannelLayoutsCopiesAndReplaces)
{
    PluginInfo info = makeDefaultInfo();
    ChannelLayout layouts[] = {CHANNEL_LAYOUT_MONO, CHANNEL_LAYOUT_STEREO};
    info.setChannelLayouts(layouts, 2);
    // Changing the caller's array after the call must not reach the record.
    layouts[0] = CHANNEL_LAYOUT_7_1_CINE;
    ASSERT_EQ(info.getChannelLayoutCount(), 2u);
    EXPECT_EQ(info.getChannelLayouts()[0], CHANNEL_LAYOUT_MONO);

    // Its own array handed back in stays readable while it is copied.
    info.setChannelLayouts(info.getChannelLayouts() + 1, 1);
    ASSERT_EQ(info.getChannelLayoutCount(), 1u);
    EXPECT_EQ(info.getChannelLayouts()[0], CHANNEL_LAYOUT_STEREO);

    // A count of 0 clears the layouts even though the pointer is valid.
    info.setChannelLayouts(layouts, 0);
    EXPECT_EQ(info.getChannelLayouts(), nullptr);
    EXPECT_EQ(info.getChannelLayoutCount(), 0u);
}

TEST(PluginInfoTest, SetUidReadsHexadecimalGroups)
{
    struct Case {
        const char* text;
        uint32_t words[4];
    };
    // Upper and lower case digits mix freely, and a fifth group is ignored: the last text ends in
    // FFFFFFFF, yet the fourth word is 1.
    const Case cases[] = {
        {"FFFFFFFF-0000000a-0000000A-00000000", {0xFFFFFFFF, 10, 10, 0}},
        {"1a33fc93-71F3F96A-8c48E010-c0c398dc", {0x1A33FC93, 0x71F3F96A, 0x8C48E010, 0xC0C398DC}},
        {"12345678-9ABCDEF0-abcdef01-00000001-FFFFFFFF", {0x12345678, 0x9ABCDEF0, 0xABCDEF01, 1}},
    };
    PluginInfo info = makeDefaultInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        info.setUid(c.text);
        for (uint32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(info.getUid(i), c.words[i]);
        }
    }
    // The id has four words, so index 4 is out of range and reads as 0.
    EXPECT_EQ(info.getUid(4), 0u);
}

TEST(PluginInfoTest, SetUidKeepsTheIdForTextsWithoutFourGroups)
{
    testsupport::LogCapture log;
    PluginInfo info = makeDefaultInfo();
    // A known id of 1, 2, 3, 4 shows afterwards whether a rejected text changed even one word.
    info.setUid(1, 2, 3, 4);
    // In order: three groups only, an empty text, a digit that is not hexadecimal, a group of nine
    // digits, a 0x prefix, and null.
    const char* texts[] = {"00000001-00000002-00000003", "", "0000000G-00000002-00000003-00000004",
                           "100000000-00000002-00000003-00000004", "0x000001-00000002-00000003-00000004", nullptr};
    for (const char* text : texts) {
        info.setUid(text);
    }
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(info.getUid(i), i + 1);
    }
    // One line for each of the six texts; null is printed as an empty text.
    ASSERT_EQ(log.lines().size(), 6u);
    EXPECT_EQ(log.lines()[0], "PluginInfo: Invalid class id (00000001-00000002-00000003).");
    EXPECT_EQ(log.lines()[5], "PluginInfo: Invalid class id ().");
}

TEST(ChannelLayoutTest, SpeakerArrangements)
{
    // Indexed by the layout's number, with 0 for layouts that have no arrangement.
    const uint64_t expected[CHANNEL_LAYOUT__count] = {0x80000, 0x3,  0x7,   0,     0x103, 0xF,  0x10B,
                                                      0x107,   0,    0x33,  0x10F, 0x3B,  0x37, 0,
                                                      0,       0x3F, 0,     0,     0xFF,  0};
    for (int32_t layout = 0; layout < CHANNEL_LAYOUT__count; ++layout) {
        SCOPED_TRACE(layout);
        const uint64_t arrangement = getSpeakerArrangement(static_cast<ChannelLayout>(layout));
        EXPECT_EQ(arrangement, expected[layout]);
        // The reverse map reads the table backwards; layouts without an arrangement have none.
        EXPECT_EQ(getChannelLayout(arrangement), arrangement != 0 ? layout : CHANNEL_LAYOUT_UNKNOWN);
        // A layout's speakers are as many as its arrangement's bits.
        if (arrangement != 0) {
            uint32_t channels = 0;
            // Channels are counted until the first unknown speaker, so a gap in a layout's
            // speakers would give too low a count. For 0x10F, with five bits set, the loop must
            // stop at channel 5.
            while (getSpeakerType(static_cast<ChannelLayout>(layout), channels) != SPEAKER_TYPE_UNKNOWN) {
                ++channels;
            }
            EXPECT_EQ(channels, static_cast<uint32_t>(__builtin_popcountll(arrangement)));
        }
    }
    // Numbers just outside the table, above and below, must give 0 rather than read past its ends.
    EXPECT_EQ(getSpeakerArrangement(static_cast<ChannelLayout>(20)), 0u);
    EXPECT_EQ(getSpeakerArrangement(static_cast<ChannelLayout>(-1)), 0u);
    // A single bit that no layout uses alone is not rounded to a near match: mono is 0x80000 here,
    // not 0x1. Zero stands for several layouts and so maps back to none.
    EXPECT_EQ(getChannelLayout(0x1), CHANNEL_LAYOUT_UNKNOWN);
    EXPECT_EQ(getChannelLayout(0), CHANNEL_LAYOUT_UNKNOWN);
}

TEST(SpeakerTypeTest, SpeakersOfLayouts)
{
    struct Case {
        ChannelLayout layout;
        const char* labels;
    };
    // The order of labels is the channel order, so 5.0 B has its centre last while LCR has it in
    // the middle. The last case shows that a number outside the table gets the mono speaker,
    // unlike the arrangement lookup, which gives 0.
    const Case cases[] = {
        {CHANNEL_LAYOUT_MONO, "M"},
        {CHANNEL_LAYOUT_STEREO, "L R"},
        {CHANNEL_LAYOUT_3_0_LCR, "L C R"},
        {CHANNEL_LAYOUT_3_1_MUSIC, "L R LFE Cs"},
        {CHANNEL_LAYOUT_4_0_LCRS, "L C R Cs"},
        {CHANNEL_LAYOUT_5_0_B, "L R Ls Rs C"},
        {CHANNEL_LAYOUT_5_1_C, "L C R Ls Rs LFE"},
        {CHANNEL_LAYOUT_7_1_CINE, "L R C LFE Ls Rs Lc Rc"},
        {CHANNEL_LAYOUT_UNKNOWN, ""},
        {static_cast<ChannelLayout>(25), "M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        std::string labels;
        // Ten channels go past the widest layout listed, which has eight, so a surplus speaker
        // would show up in the text.
        for (uint32_t channel = 0; channel < 10; ++channel) {
            const SpeakerType type = getSpeakerType(c.layout, channel);
            if (type == SPEAKER_TYPE_UNKNOWN) {
                // Skipping instead of stopping keeps a speaker after a gap visible in the result.
                continue;
            }
            labels += (labels.empty() ? "" : " ") + std::string(SPEAKER_TYPE_LABEL[type]);
        }
        EXPECT_EQ(labels, c.labels);
    }
    EXPECT_EQ(getSpeakerType(CHANNEL_LAYOUT_MONO, 1), SPEAKER_TYPE_UNKNOWN);
    EXPECT_STREQ(SPEAKER_TYPE_LABEL[SPEAKER_TYPE_UNKNOWN], "");
    EXPECT_STREQ(SPEAKER_TYPE_LABEL[SPEAKER_TYPE_TOP_REAR_RIGHT], "Trr");
    EXPECT_STREQ(SPEAKER_TYPE_LABEL[SPEAKER_TYPE_LOW_FREQUENCY_2], "LFE2");
}
