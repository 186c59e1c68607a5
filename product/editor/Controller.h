#pragma once

#include <cstdint>
#include <optional>

#include "plg/Controller.h"
#include "product/AverageType.h"
#include "product/Contract.h"
#include "product/KScale.h"
#include "product/UpsampleRate.h"

namespace vantor {

// The editor scripts' "controller": the meters' readings by channel, their resets, the three
// host parameters and the engine's settings (K-System scale, averaging, calibration noise).
// Readings of channel 0 come from its own properties, every other channel reads channel 1.
// Main thread; takes no lock (the audio thread publishes the readings as atomics).
class Controller : public plg::Controller {
public:
    // Starts from the engine's settings where the plug-in answers them, else from K-14, RMS and
    // no noise.
    explicit Controller(plg::ControllerDelegate* delegate);
    ~Controller() override;

    // The readings in dB; NO_READING (Reading.h) when a read fails.
    float getLoudness(uint32_t channel);
    float getLoudnessHold(uint32_t channel);
    float getPeak(uint32_t channel);
    float getPeakClip(uint32_t channel);
    float getPeakHold(uint32_t channel);
    // The clip reading is at least 0 dB; a failed read is not clipped.
    bool isPeakClipped(uint32_t channel);
    void resetClip(uint32_t channel);
    void resetLoudnessHold(uint32_t channel);
    void resetPeakHold(uint32_t channel);

    bool isMinimized();
    void setMinimized(bool minimized);
    bool isPeakHoldEnabled();
    void setPeakHoldEnabled(bool enabled);
    // A parameter value outside the rates reads as UPSAMPLE_RATE_1.
    UpsampleRate getUpsampleRate();
    void setUpsampleRate(UpsampleRate rate);

    // The engine's scale, so that every editor of the instance shows the one in force; the
    // last one stored when the engine does not answer.
    KScale getKScale();
    // Stores the scale and hands it to the engine; a value outside the scales is logged and
    // changes nothing.
    void setKScale(KScale scale);
    // The engine's averaging type; the last one stored when the engine does not answer.
    AverageType getAverageType();
    // Stores the type and hands it to the engine; a value outside the types is logged and
    // changes nothing.
    void setAverageType(AverageType type);
    // Whether the engine puts out calibration noise: false for silence and for a mode out of
    // range; the last flag stored when the engine does not answer.
    bool isPinkNoiseEnabled();
    // Replaces the plug-in's output with the scale's calibration noise, or passes it through.
    void setPinkNoiseEnabled(bool enabled);

private:
    float readReading(Reading reading, uint32_t channel);
    // The engine's value of a setting; nothing when the engine does not answer (or answers with
    // another size).
    std::optional<int32_t> readSetting(Setting setting);
    // The engine's value of a setting; `stored` when the engine does not answer or answers out
    // of the setting's range.
    int32_t readSettingInRange(Setting setting, int32_t stored);

    // Until the engine answers: the engine's initial settings.
    KScale m_kScale;
    AverageType m_averageType;
    bool m_pinkNoiseEnabled;
};

} // namespace vantor
