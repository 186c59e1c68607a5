#include "product/editor/LevelMeter.h"

#include "product/editor/LevelMeterUi.h"
#include "ui/core/ChangeEvent.h"
#include "ui/graphics/Image.h"

namespace vantor {

LevelMeter::LevelMeter(ui::Image* ledMaskImage)
    : m_ledMaskImage(ledMaskImage), m_model(util::Ref<LevelMeterModel>::adopt(new LevelMeterModel(0.0f, 1.0f, 0.0f)))
{
    m_model->addChangeListener(this);
    m_tickRows = currentTickRows();
    setUi(util::Ref<LevelMeterUi>::adopt(new LevelMeterUi()).get());
}

LevelMeter::~LevelMeter()
{
    setUi(nullptr);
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
    ui::ChangeEvent event(static_cast<ui::Component*>(this));
    m_changeListeners.deliver([&](ui::ChangeListener* listener) { listener->stateChanged(event); });
}

void LevelMeter::stateChanged(ui::ChangeEvent&)
{
    fireStateChanged();
    const TickRows rows = currentTickRows();
    if (!(rows == m_tickRows)) {
        m_tickRows = rows;
        revalidate();
    }
    repaint();
}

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
    if (gap != m_tickLabelGap) {
        m_tickLabelGap = gap;
        revalidate();
        repaint();
    }
}

} // namespace vantor
