#pragma once

#include <cstdint>

#include "product/editor/LevelMeterModel.h"
#include "ui/core/ChangeListener.h"
#include "ui/core/Component.h"
#include "util/ListenerList.h"
#include "util/Ref.h"

namespace ui {
class Image;
}

namespace vantor {

// A horizontal LED-segment bar on a dB scale with green, amber, red and headroom zones, a hold
// mark and optional ticks and tick labels. Its state is a LevelMeterModel (several meters may
// share one); its size and painting come from its LevelMeterUi, which tints the LED mask image.
// Main thread.
class LevelMeter : public ui::ChangeListener, public ui::Component {
public:
    // A meter with its own model (0, 1, 0) and the mask image (retained, may be null).
    explicit LevelMeter(ui::Image* ledMaskImage = nullptr);
    ~LevelMeter() override;

    // A change of the model: tells this meter's listeners, revalidates when the tick rows
    // changed, and repaints: the bar alone when only the level or hold mark moved by a pixel or
    // more, nothing when they moved less (with the meter's own look).
    void stateChanged(ui::ChangeEvent& event) override;

    void addChangeListener(ui::ChangeListener* listener) { m_changeListeners.addListener(listener); }
    void removeChangeListener(ui::ChangeListener* listener) { m_changeListeners.removeListener(listener); }

    // The model's values; without a model, false, 0 (1 for the maximum), centre alignment.
    float getAmberLevel() const;
    float getHeadroom() const;
    float getHoldLevel() const;
    float getLevel() const;
    float getMaxLevel() const;
    float getMinLevel() const;
    float getRedLevel() const;
    ui::VerticalAlignment getTickAlignment() const;
    int32_t getTickWidth() const;
    bool areTickLabelsEnabled() const;
    bool areTicksEnabled() const;
    // Forwarded to the model; nothing without one.
    void setAmberLevel(float level);
    void setHeadroom(float headroom);
    void setHoldLevel(float level);
    void setLevel(float level);
    void setMaxLevel(float level);
    void setMinLevel(float level);
    void setRedLevel(float level);
    void setTickAlignment(ui::VerticalAlignment alignment);
    void setTickWidth(int32_t width);
    void setTickLabelsEnabled(bool enabled);
    void setTicksEnabled(bool enabled);

    // The model, valid while this meter or another holder keeps it; may be null.
    LevelMeterModel* getModel() const { return m_model.get(); }
    // Retains the new model, tells this meter's listeners, revalidates and repaints.
    void setModel(LevelMeterModel* model);
    ui::Image* getLedMaskImage() const { return m_ledMaskImage.get(); }
    void setLedMaskImage(ui::Image* image);
    int32_t getTickLabelGap() const { return m_tickLabelGap; }
    void setTickLabelGap(int32_t gap);

private:
    struct TickRows {
        ui::VerticalAlignment alignment;
        int32_t width;
        bool ticks;
        bool labels;
        bool operator==(const TickRows&) const = default;
    };

    TickRows currentTickRows() const;
    // What the bar shows: its scale and the pixels of its zones, level and hold mark.
    struct BarPixels {
        float minimum;
        float maximum;
        int32_t width;
        int amber;
        int red;
        int top;
        int level;
        int hold;
        bool operator==(const BarPixels&) const = default;
    };
    BarPixels currentBarPixels() const;
    // Reports the bar's row for the next frame.
    void repaintBar();
    void fireStateChanged();

    util::ListenerList<ui::ChangeListener> m_changeListeners;
    util::Ref<ui::Image> m_ledMaskImage;
    util::Ref<LevelMeterModel> m_model;
    // What the layout last saw of the tick rows.
    TickRows m_tickRows{};
    // What the bar showed when last reported.
    BarPixels m_barPixels{};
    int32_t m_tickLabelGap = 4;
};

} // namespace vantor
