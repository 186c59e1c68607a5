/*
 * Scroll bar whose value and range live in a BoundedRangeModel. The setters and the mouse handlers
 * only change the model; the model limits the numbers and, if anything really changed, calls
 * stateChanged, which repaints and informs the adjustment listeners. A press beside the thumb
 * moves the value by one block, and a press on it starts a drag that processMouseMotionEvent
 * carries on until the release. Without a model the getters answer 0 or false and the setters do
 * nothing.
 */
#include "ui/widgets/panes/ScrollBar.h"

#include <algorithm>
#include <utility>

#include "ui/base/Truncate.h"
#include "ui/core/MouseEvent.h"
#include "ui/widgets/panes/BoundedRangeModel.h"
#include "ui/widgets/panes/ScrollBarUi.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

namespace {

bool isOrientation(Orientation orientation) { return orientation == ORIENT_HORIZONTAL || orientation == ORIENT_VERTICAL; }

} // namespace

ScrollBar::ScrollBar(Orientation orientation, int32_t value, int32_t extent, int32_t minimum, int32_t maximum)
    : m_orientation(orientation)
{
    if (!isOrientation(orientation)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ScrollBar: no orientation " << static_cast<int32_t>(orientation)
                                          << "; vertical.";
        // The constructor must end up with some orientation, so it falls back to vertical;
        // setOrientation keeps the current one instead.
        m_orientation = ORIENT_VERTICAL;
    }
    const auto model = util::Ref<BoundedRangeModel>::adopt(new BoundedRangeModel());
    // The range is set before the bar listens to the model, so construction triggers neither a
    // repaint nor an adjustment event.
    model->setRangeProperties(value, extent, minimum, maximum, false);
    setModel(model.get());
    setUi(util::Ref<ScrollBarUi>::adopt(new ScrollBarUi()).get());
}

// The delegate leaves while the bar is still whole.
ScrollBar::~ScrollBar()
{
    setUi(nullptr);
    // Takes the bar off the model's listener list; a model that others still hold would otherwise
    // call a destroyed bar.
    setModel(nullptr);
}

int32_t ScrollBar::getMaximum() const { return m_model ? m_model->getMaximum() : 0; }

int32_t ScrollBar::getMinimum() const { return m_model ? m_model->getMinimum() : 0; }

int32_t ScrollBar::getValue() const { return m_model ? m_model->getValue() : 0; }

int32_t ScrollBar::getVisibleAmount() const { return m_model ? m_model->getExtent() : 0; }

bool ScrollBar::isValueAdjusting() const { return m_model && m_model->getValueIsAdjusting(); }

void ScrollBar::setMaximum(int32_t maximum)
{
    if (m_model) {
        m_model->setMaximum(maximum);
    }
}

void ScrollBar::setMinimum(int32_t minimum)
{
    if (m_model) {
        m_model->setMinimum(minimum);
    }
}

void ScrollBar::setValue(int32_t value)
{
    if (m_model) {
        m_model->setValue(value);
    }
}

void ScrollBar::setVisibleAmount(int32_t amount)
{
    if (m_model) {
        m_model->setExtent(amount);
    }
}

void ScrollBar::setValueAdjusting(bool adjusting)
{
    if (m_model) {
        m_model->setValueIsAdjusting(adjusting);
    }
}

// Sets everything in one step, with one notification at most, and ends any adjusting state.
// Separate calls would be limited by the range in between: with a range of 0 to 100, setValue(150)
// before setMaximum(200) stops at 100 or lower.
void ScrollBar::setValues(int32_t value, int32_t extent, int32_t minimum, int32_t maximum)
{
    if (m_model) {
        m_model->setRangeProperties(value, extent, minimum, maximum, false);
    }
}

// Negating INT32_MIN would overflow: it stays as it is, the nearest the type holds.
int32_t ScrollBar::getBlockIncrement(ScrollDirection direction) const
{
    if (direction != SCROLL_DIRECTION_UP) {
        return m_blockIncrement;
    }
    // Up is the negative direction: an increment of 10 gives -10. INT32_MIN has no positive
    // counterpart in 32 bits, so INT32_MAX is returned for it.
    return m_blockIncrement == INT32_MIN ? INT32_MAX : -m_blockIncrement;
}

int32_t ScrollBar::getUnitIncrement(ScrollDirection direction) const
{
    if (direction != SCROLL_DIRECTION_UP) {
        return m_unitIncrement;
    }
    return m_unitIncrement == INT32_MIN ? INT32_MAX : -m_unitIncrement;
}

void ScrollBar::setModel(BoundedRangeModel* model)
{
    if (model == m_model.get()) {
        return;
    }
    util::Ref<BoundedRangeModel> held(model);
    // The old model is released after it lets go of this bar, and only once the new one is held.
    if (const util::Ref<BoundedRangeModel> old = std::move(m_model)) {
        old->removeChangeListener(this);
    }
    m_model = std::move(held);
    if (model != nullptr) {
        model->addChangeListener(this);
    }
}

void ScrollBar::setOrientation(Orientation orientation)
{
    if (!isOrientation(orientation)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ScrollBar::setOrientation: no orientation "
                                          << static_cast<int32_t>(orientation) << ".";
        return;
    }
    if (orientation != m_orientation) {
        m_orientation = orientation;
        revalidate();
        repaint();
    }
}

void ScrollBar::stateChanged(ChangeEvent&)
{
    // An adjustment listener may release the bar.
    const util::Ref<ScrollBar> keepAlive(this);
    repaint();
    // The type is TRACK for every change, whether it came from the mouse or from a setter. A
    // change of the adjusting flag alone also arrives here, with the value unchanged.
    fireAdjustmentValueChanged(ADJUSTMENT_TYPE_TRACK, getValue(), isValueAdjusting());
}

int32_t ScrollBar::along(const MouseEvent& event) const
{
    return m_orientation == ORIENT_VERTICAL ? event.getY() : event.getX();
}

void ScrollBar::moveValue(int64_t amount)
{
    // The sum is taken in 64 bits: INT32_MAX - 5 plus 10 would overflow in 32. The clamp brings it
    // back into the type, and the model then limits it to its own range.
    const int64_t moved = int64_t(getValue()) + amount;
    setValue(static_cast<int32_t>(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX)));
}

void ScrollBar::processMouseEvent(MouseEvent& event)
{
    // Any release ends the drag, wherever the pointer is.
    if (event.getId() == MOUSE_EVENT_TYPE_RELEASED) {
        event.consume();
        m_dragging = false;
    } else if (event.getId() == MOUSE_EVENT_TYPE_PRESSED && dynamic_cast<ScrollBarUi*>(getUi()) != nullptr) {
        event.consume();
        // The thumb's geometry comes from ScrollBarUi, which is why a press under any other
        // delegate is left to Component.
        const Rectangle thumb = ScrollBarUi::getThumbBounds(*this);
        const int32_t p = along(event);
        const bool vertical = m_orientation == ORIENT_VERTICAL;
        const int64_t start = vertical ? thumb.getY() : thumb.getX();
        const int64_t length = vertical ? thumb.getHeight() : thumb.getWidth();
        // With a thumb from 20 and a length of 30, a press at 19 steps back, one at 51 steps
        // forward, and 20 to 50 inclusive takes hold of the thumb.
        if (p < start) {
            // Widened before the negation, because -INT32_MIN does not fit 32 bits.
            moveValue(-int64_t(m_blockIncrement));
        } else if (p > start + length) {
            moveValue(m_blockIncrement);
        } else {
            // Both starting points stay fixed during the drag. Each move is computed from them and
            // not from the previous move, so rounding does not add up.
            m_dragOrigin = p;
            m_dragValue = getValue();
            m_dragging = true;
        }
    }
    if (!event.isConsumed()) {
        Component::processMouseEvent(event);
    }
}

void ScrollBar::processMouseMotionEvent(MouseEvent& event)
{
    if (event.getId() == MOUSE_EVENT_TYPE_DRAGGED && m_dragging) {
        event.consume();
        const int32_t length = m_orientation == ORIENT_VERTICAL ? getHeight() : getWidth();
        // A bar with no length has no scale: the drag leaves the value alone.
        if (length > 0) {
            // A range of 0 to 1000 on a bar of 200 pixels gives 5 units per pixel; dragging from
            // 40 to 50 with a starting value of 100 gives 150. Subtracting as doubles avoids
            // overflow for a range wider than 32 bits.
            const double unitsPerPixel = (double(getMaximum()) - double(getMinimum())) / length;
            setValue(truncateToInt((double(along(event)) - m_dragOrigin) * unitsPerPixel + m_dragValue));
        }
    }
    if (!event.isConsumed()) {
        Component::processMouseMotionEvent(event);
    }
}

} // namespace ui
