#pragma once

// The contract between the engine and the editor: the host parameters' indexes and, one row per
// id, the product properties. The property sizes, the engine's read and write dispatch
// (Plugin) and the editor's choice of id (editor/Controller) derive from PROPERTIES: a new
// reading or setting is its id, its row and its use.

#include <cstddef>
#include <cstdint>

#include "product/AverageType.h"
#include "product/KScale.h"
#include "product/OutputMode.h"

namespace vantor {

// The host parameters, by index.
enum ParameterId : uint32_t {
    PARAMETER_MINIMIZE = 0,
    PARAMETER_PEAK_HOLD = 1,
    PARAMETER_UPSAMPLE_RATE = 2,
};
inline constexpr uint32_t PARAMETER_COUNT = 3;

// The product properties, by id.
enum PropertyId : uint32_t {
    PROPERTY_RESET_PEAK_CLIP = 1024,
    PROPERTY_LOUDNESS_HOLD_0 = 1025,
    PROPERTY_LOUDNESS_HOLD_1 = 1026,
    PROPERTY_RESET_LOUDNESS_HOLD = 1027,
    PROPERTY_LOUDNESS_0 = 1028,
    PROPERTY_LOUDNESS_1 = 1029,
    PROPERTY_PEAK_CLIP_0 = 1030,
    PROPERTY_PEAK_CLIP_1 = 1031,
    PROPERTY_PEAK_HOLD_0 = 1032,
    PROPERTY_RESET_PEAK_HOLD = 1033,
    PROPERTY_PEAK_HOLD_1 = 1034,
    PROPERTY_PEAK_0 = 1035,
    PROPERTY_PEAK_1 = 1036,
    PROPERTY_K_SCALE = 1037,
    PROPERTY_AVERAGE_TYPE = 1038,
    PROPERTY_OUTPUT_MODE = 1039,
    PROPERTY_FIRST = PROPERTY_RESET_PEAK_CLIP,
    PROPERTY_LAST = PROPERTY_OUTPUT_MODE,
};

enum class PropertyKind : uint8_t {
    // Read: a double in dB (8 bytes).
    READING,
    // Written: a 4-byte channel index; a channel without a kernel is accepted and ignored.
    RESET,
    // Read and written: a 4-byte integer; a value outside the range is clamped.
    SETTING,
};

// What a reading property reads, or a reset property clears.
enum class Reading : uint8_t { NONE, PEAK, PEAK_CLIP, PEAK_HOLD, LOUDNESS, LOUDNESS_HOLD };

// What a setting property holds.
enum class Setting : uint8_t { K_SCALE, AVERAGE_TYPE, OUTPUT_MODE, NONE };
inline constexpr size_t SETTING_COUNT = 3;

struct Property {
    uint32_t id;
    PropertyKind kind;
    // READING: what it reads; RESET: what it clears.
    Reading reading;
    // READING: the channel it reads.
    uint32_t channel;
    Setting setting;
    uint32_t nBytes;
    // SETTING: the range, and the engine's value until one is set.
    int32_t low;
    int32_t high;
    int32_t initial;
    // RESET: a read gives 4 bytes of 0 (the clip reset); otherwise it is write-only.
    bool readsAsZero;
};

constexpr Property readingRow(PropertyId id, Reading reading, uint32_t channel)
{
    return {id, PropertyKind::READING, reading, channel, Setting::NONE, sizeof(double), 0, 0, 0, false};
}

constexpr Property resetRow(PropertyId id, Reading clears, bool readsAsZero)
{
    return {id, PropertyKind::RESET, clears, 0, Setting::NONE, sizeof(uint32_t), 0, 0, 0, readsAsZero};
}

constexpr Property settingRow(PropertyId id, Setting setting, int32_t low, int32_t high, int32_t initial)
{
    return {id, PropertyKind::SETTING, Reading::NONE, 0, setting, sizeof(int32_t), low, high, initial, false};
}

inline constexpr bool READS_AS_ZERO = true;
inline constexpr bool WRITE_ONLY = false;

// In id order, without gaps.
inline constexpr Property PROPERTIES[] = {
    resetRow(PROPERTY_RESET_PEAK_CLIP, Reading::PEAK_CLIP, READS_AS_ZERO),
    readingRow(PROPERTY_LOUDNESS_HOLD_0, Reading::LOUDNESS_HOLD, 0),
    readingRow(PROPERTY_LOUDNESS_HOLD_1, Reading::LOUDNESS_HOLD, 1),
    resetRow(PROPERTY_RESET_LOUDNESS_HOLD, Reading::LOUDNESS_HOLD, WRITE_ONLY),
    readingRow(PROPERTY_LOUDNESS_0, Reading::LOUDNESS, 0),
    readingRow(PROPERTY_LOUDNESS_1, Reading::LOUDNESS, 1),
    readingRow(PROPERTY_PEAK_CLIP_0, Reading::PEAK_CLIP, 0),
    readingRow(PROPERTY_PEAK_CLIP_1, Reading::PEAK_CLIP, 1),
    readingRow(PROPERTY_PEAK_HOLD_0, Reading::PEAK_HOLD, 0),
    resetRow(PROPERTY_RESET_PEAK_HOLD, Reading::PEAK_HOLD, WRITE_ONLY),
    readingRow(PROPERTY_PEAK_HOLD_1, Reading::PEAK_HOLD, 1),
    readingRow(PROPERTY_PEAK_0, Reading::PEAK, 0),
    readingRow(PROPERTY_PEAK_1, Reading::PEAK, 1),
    settingRow(PROPERTY_K_SCALE, Setting::K_SCALE, KSCALE_FULL, KSCALE__count - 1, KSCALE_14),
    settingRow(PROPERTY_AVERAGE_TYPE, Setting::AVERAGE_TYPE, AVERAGE_TYPE_ITU_FAST, AVERAGE_TYPE__count - 1,
               AVERAGE_TYPE_RMS),
    settingRow(PROPERTY_OUTPUT_MODE, Setting::OUTPUT_MODE, OUTPUT_MODE_PASS_THROUGH, OUTPUT_MODE__count - 1,
               OUTPUT_MODE_PASS_THROUGH),
};

inline constexpr uint32_t PROPERTY_COUNT = static_cast<uint32_t>(std::size(PROPERTIES));

// The row of an id; null for an id outside the table.
constexpr const Property* findProperty(uint32_t id)
{
    return id - PROPERTY_FIRST < PROPERTY_COUNT ? &PROPERTIES[id - PROPERTY_FIRST] : nullptr;
}

// The id of the property that reads a reading of a channel; 0 for none.
constexpr uint32_t readingProperty(Reading reading, uint32_t channel)
{
    for (const Property& property : PROPERTIES) {
        if (property.kind == PropertyKind::READING && property.reading == reading && property.channel == channel) {
            return property.id;
        }
    }
    return 0;
}

// The row of a setting.
constexpr const Property& settingProperty(Setting setting)
{
    for (const Property& property : PROPERTIES) {
        if (property.kind == PropertyKind::SETTING && property.setting == setting) {
            return property;
        }
    }
    return PROPERTIES[0];
}

constexpr bool isContractWellFormed()
{
    size_t settings = 0;
    for (uint32_t i = 0; i < PROPERTY_COUNT; ++i) {
        const Property& row = PROPERTIES[i];
        if (row.id != PROPERTY_FIRST + i || (row.kind == PropertyKind::SETTING) == (row.setting == Setting::NONE) ||
            (row.kind == PropertyKind::SETTING) == (row.reading != Reading::NONE) ||
            (row.kind == PropertyKind::SETTING && (row.initial < row.low || row.initial > row.high))) {
            return false;
        }
        settings += row.kind == PropertyKind::SETTING;
    }
    for (size_t i = 0; i < SETTING_COUNT; ++i) {
        if (settingProperty(static_cast<Setting>(i)).setting != static_cast<Setting>(i)) {
            return false;
        }
    }
    return settings == SETTING_COUNT && PROPERTY_COUNT <= 32 && PROPERTY_LAST == PROPERTY_FIRST + PROPERTY_COUNT - 1;
}
static_assert(isContractWellFormed(), "PROPERTIES: rows from PROPERTY_FIRST to PROPERTY_LAST in id order, each setting once");

} // namespace vantor
