/*
 * Joins a shared LevelMeterModel to a component on screen. Values set on the meter go to the
 * model, which calls stateChanged back on every meter listening to it when something really
 * changed. That method passes the news to the meter's own listeners, then compares the tick rows
 * and bar pixels with those kept from before, to choose between a new layout, a whole repaint, the
 * bar alone or nothing. The mask image and label gap belong to the meter, not the model, so their
 * setters ask for the repaint themselves.
 */
#include "product/editor/LevelMeter.h"

#include <utility>

#include "product/editor/LevelMeterUi.h"
#include "ui/core/ChangeEvent.h"
#include "ui/core/Global.h"
#include "ui/core/RepaintManager.h"
#include "ui/graphics/Image.h"

namespace vantor {

LevelMeter::LevelMeter(ui::Image* ledMaskImage)
    : m_ledMaskImage(ledMaskImage), m_model(util::Ref<LevelMeterModel>::adopt(new LevelMeterModel(0.0f, 1.0f, 0.0f)))
{
    m_model->addChangeListener(this);
    m_tickRows = currentTickRows();
    m_barPixels = currentBarPixels();
    setUi(util::Ref<LevelMeterUi>::adopt(new LevelMeterUi()).get());
}

LevelMeter::~LevelMeter()
{
    // The look is detached while the model is still there to answer the getters.
    setUi(nullptr);
    // A shared model can outlive this meter and must not go on calling it.
    if (m_model) {
        m_model->removeChangeListener(this);
    }
}

LevelMeter::TickRows LevelMeter::currentTickRows() const
{
    return {getTickAlignment(), getTickWidth(), areTicksEnabled(), areTickLabelsEnabled()};
}

void LevelMeter::fireStateChanged()
{
    // The event names the meter, not the model, as its source. It lives on the stack, so a
    // listener must not keep its address.
    ui::ChangeEvent event(static_cast<ui::Component*>(this));
    m_changeListeners.deliver([&](ui::ChangeListener* listener) { listener->stateChanged(event); });
}

LevelMeter::BarPixels LevelMeter::currentBarPixels() const
{
    const float minimum = getMinLevel();
    const float maximum = getMaxLevel();
    // The width is part of the comparison: after a resize the next change of the model differs
    // from the kept pixels and repaints the whole meter.
    const auto width = static_cast<int32_t>(getWidth());
    const auto pixel = [&](float level) { return LevelMeterUi::levelToPixel(level, minimum, maximum, width); };
    return {minimum, maximum, width, pixel(getAmberLevel()), pixel(getRedLevel()), pixel(maximum - getHeadroom()),
        pixel(getLevel()), pixel(getHoldLevel())};
}

void LevelMeter::repaintBar()
{
    const ui::Global* global = getGlobal();
    // Without a global or a repaint manager nothing is reported.
    if (ui::RepaintManager* repaints = global != nullptr ? global->getRepaintManager() : nullptr) {
        const ui::Rectangle bar = LevelMeterUi::layout(*this).bar;
        repaints->addDirtyRegion(*this, static_cast<int>(bar.x), static_cast<int>(bar.y), static_cast<int>(bar.width),
            static_cast<int>(bar.height));
    }
}

void LevelMeter::stateChanged(ui::ChangeEvent&)
{
    // Listeners run before the values are read. If one changes the model, the nested call stores
    // the new rows and pixels first, and this call then compares against those.
    fireStateChanged();
    const TickRows rows = currentTickRows();
    const BarPixels bar = currentBarPixels();
    const BarPixels shown = std::exchange(m_barPixels, bar);
    if (!(rows == m_tickRows)) {
        m_tickRows = rows;
        // Tick width, alignment and labels move the rows and can change the preferred size, so a
        // repaint alone would leave the old layout.
        revalidate();
        repaint();
        return;
    }
    // Another look may show the levels otherwise: it is repainted whole on every change.
    if (dynamic_cast<LevelMeterUi*>(getUi()) == nullptr) {
        repaint();
        return;
    }
    // Level and hold mark within the pixels they had: the picture stays.
    if (bar == shown) {
        // On a scale of -40 to 0 over 320 pixels, -12 and -12.04 both fall on pixel 200, so that
        // step draws nothing; -12.06 falls on 199 and does.
        return;
    }
    // The old pixels with the new level and hold equal the new ones just when scale, width and
    // zones stayed, and then the tick and label rows are still right.
    BarPixels moved = shown;
    moved.level = bar.level;
    moved.hold = bar.hold;
    if (moved == bar) {
        repaintBar();
    } else {
        repaint();
    }
}

// The fallback scale of 0 to 1 is not empty, so levelToPixel still works without a model and puts
// level and hold at pixel 0.
float LevelMeter::getAmberLevel() const { return m_model ? m_model->getAmberLevel() : 0.0f; }
float LevelMeter::getHeadroom() const { return m_model ? m_model->getHeadroom() : 0.0f; }
float LevelMeter::getHoldLevel() const { return m_model ? m_model->getHoldLevel() : 0.0f; }
float LevelMeter::getLevel() const { return m_model ? m_model->getLevel() : 0.0f; }
float LevelMeter::getMaxLevel() const { return m_model ? m_model->getMaxLevel() : 1.0f; }
float LevelMeter::getMinLevel() const { return m_model ? m_model->getMinLevel() : 0.0f; }
float LevelMeter::getRedLevel() const { return m_model ? m_model->getRedLevel() : 0.0f; }

ui::VerticalAlignment LevelMeter::getTickAlignment() const
{
    return m_model ? m_model->getTickAlignment() : ui::ALIGN_VERTICAL_CENTER;
}

int32_t LevelMeter::getTickWidth() const { return m_model ? m_model->getTickWidth() : 0; }
bool LevelMeter::areTickLabelsEnabled() const { return m_model && m_model->areTickLabelsEnabled(); }
bool LevelMeter::areTicksEnabled() const { return m_model && m_model->areTicksEnabled(); }

// None of these setters repaints: the model drops a value that changes nothing and otherwise calls
// stateChanged.
void LevelMeter::setAmberLevel(float level)
{
    if (m_model) {
        m_model->setAmberLevel(level);
    }
}

void LevelMeter::setHeadroom(float headroom)
{
    if (m_model) {
        m_model->setHeadroom(headroom);
    }
}

void LevelMeter::setHoldLevel(float level)
{
    if (m_model) {
        m_model->setHoldLevel(level);
    }
}

void LevelMeter::setLevel(float level)
{
    if (m_model) {
        m_model->setLevel(level);
    }
}

void LevelMeter::setMaxLevel(float level)
{
    if (m_model) {
        m_model->setMaxLevel(level);
    }
}

void LevelMeter::setMinLevel(float level)
{
    if (m_model) {
        m_model->setMinLevel(level);
    }
}

void LevelMeter::setRedLevel(float level)
{
    if (m_model) {
        m_model->setRedLevel(level);
    }
}

void LevelMeter::setTickAlignment(ui::VerticalAlignment alignment)
{
    if (m_model) {
        m_model->setTickAlignment(alignment);
    }
}

void LevelMeter::setTickWidth(int32_t width)
{
    if (m_model) {
        m_model->setTickWidth(width);
    }
}

void LevelMeter::setTickLabelsEnabled(bool enabled)
{
    if (m_model) {
        m_model->setTickLabelsEnabled(enabled);
    }
}

void LevelMeter::setTicksEnabled(bool enabled)
{
    if (m_model) {
        m_model->setTicksEnabled(enabled);
    }
}

void LevelMeter::setModel(LevelMeterModel* model)
{
    if (model == m_model.get()) {
        return;
    }
    // Must come before the reset, which may release the last reference to the old model.
    if (m_model) {
        m_model->removeChangeListener(this);
    }
    m_model.reset(model);
    if (m_model) {
        m_model->addChangeListener(this);
    }
    fireStateChanged();
    m_tickRows = currentTickRows();
    revalidate();
    repaint();
}

void LevelMeter::setLedMaskImage(ui::Image* image)
{
    if (image == m_ledMaskImage.get()) {
        return;
    }
    m_ledMaskImage.reset(image);
    fireStateChanged();
    invalidate();
    repaint();
}

void LevelMeter::setTickLabelGap(int32_t gap)
{
    // The gap counts in top and bottom alignment only; a centred layout ignores it. The meter's
    // listeners are not told.
    if (gap != m_tickLabelGap) {
        m_tickLabelGap = gap;
        revalidate();
        repaint();
    }
}

} // namespace vantor
