#pragma once

#include <cstdint>

#include "ui/base/Orientation.h"
#include "ui/core/ChangeListener.h"
#include "ui/core/Component.h"
#include "ui/widgets/panes/Adjustable.h"
#include "ui/widgets/panes/ScrollDirection.h"
#include "util/Ref.h"

namespace ui {

class BoundedRangeModel;

// A horizontal or vertical bar that shows and edits a bounded range model: the thumb stands for
// the model's visible window. A press beside the thumb moves the value by the block increment,
// a drag of the thumb moves it with the mouse. Every change of the model is reported to the
// adjustment listeners as ADJUSTMENT_TYPE_TRACK. Without a model the getters answer 0 (false)
// and the setters do nothing. Main thread.
// It listens to its model for itself: the script modules do not see it as a listener.
class ScrollBar : public Adjustable,
#ifndef SWIG
                  public ChangeListener,
#endif
                  public Component {
public:
    // An invalid orientation is logged and taken as vertical.
    explicit ScrollBar(Orientation orientation = ORIENT_VERTICAL, int32_t value = 0, int32_t extent = 10,
        int32_t minimum = 0, int32_t maximum = 100);
    ~ScrollBar() override;

    // --- Adjustable ---
    int32_t getBlockIncrement() const override { return m_blockIncrement; }
    int32_t getMaximum() const override;
    int32_t getMinimum() const override;
    Orientation getOrientation() const override { return m_orientation; }
    int32_t getUnitIncrement() const override { return m_unitIncrement; }
    int32_t getValue() const override;
    int32_t getVisibleAmount() const override;
    void setBlockIncrement(int32_t increment) override { m_blockIncrement = increment; }
    void setMaximum(int32_t maximum) override;
    void setMinimum(int32_t minimum) override;
    void setUnitIncrement(int32_t increment) override { m_unitIncrement = increment; }
    void setValue(int32_t value) override;
    void setVisibleAmount(int32_t amount) override;

    // The increment negated for SCROLL_DIRECTION_UP, as stored for any other direction.
    int32_t getBlockIncrement(ScrollDirection direction) const;
    int32_t getUnitIncrement(ScrollDirection direction) const;
    // Not retained for the caller; valid while the bar holds it.
    BoundedRangeModel* getModel() const { return m_model.get(); }
    // Retains the new model (null allowed) and listens to it; fires nothing, repaints nothing.
    void setModel(BoundedRangeModel* model);
    bool isValueAdjusting() const;
    // An invalid orientation is logged and ignored; a new one revalidates and repaints.
    void setOrientation(Orientation orientation);
    void setValueAdjusting(bool adjusting);
    // All four at once, with the adjusting flag cleared.
    void setValues(int32_t value, int32_t extent, int32_t minimum, int32_t maximum);

    // The model changed: repaints and reports the value to the adjustment listeners.
    void stateChanged(ChangeEvent& event) override;

protected:
    void processMouseEvent(MouseEvent& event) override;
    void processMouseMotionEvent(MouseEvent& event) override;

private:
    // The event's coordinate along the bar.
    int32_t along(const MouseEvent& event) const;
    // The value moved by the amount, held within 32 bits (the model clamps the rest).
    void moveValue(int64_t amount);

    util::Ref<BoundedRangeModel> m_model;
    Orientation m_orientation;
    int32_t m_blockIncrement = 5;
    int32_t m_unitIncrement = 1;
    int32_t m_dragOrigin = 0;
    int32_t m_dragValue = 0;
    bool m_dragging = false;
};

} // namespace ui
