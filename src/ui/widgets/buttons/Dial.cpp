/*
 * A rotary control that selects one of several ticks, each with an angle and its own icons. The
 * values live in a DialModel, which can be replaced or null. Setters write to the model, and its
 * change event returns through stateChanged to modelChanged, which tells the dial's listeners,
 * fits the icon arrays to the tick count and asks for a repaint. With the mouse, a press notes the
 * pointer's angle, drags move only the pressed tick, and the release selects that tick and fires
 * the action.
 */
#include "ui/widgets/buttons/Dial.h"

#include <cmath>

#include "ui/core/ActionEvent.h"
#include "ui/core/ChangeEvent.h"
#include "ui/core/Event.h"
#include "ui/core/MouseEvent.h"
#include "ui/graphics/Icon.h"
#include "ui/widgets/buttons/DialUi.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

namespace {

constexpr float DEGREES_PER_RADIAN = 57.295776f;

} // namespace

Dial::Dial()
{
    m_model = util::Ref<DialModel>::adopt(new DialModel());
    m_model->addChangeListener(this);
    // The model has sent no event yet, so the icon arrays get their first length here.
    resizeIcons(m_model->getTickCount());
    setUi(util::Ref<DialUi>::adopt(new DialUi()).get());
}

Dial::~Dial()
{
    // The delegate goes first, while the model and the icons still exist.
    setUi(nullptr);
    if (m_model) {
        // A model that is also held elsewhere can outlive the dial and must not call it any more.
        m_model->removeChangeListener(this);
        m_model.reset();
    }
    resizeIcons(0);
}

// --- listeners and events ---

void Dial::addActionListener(ActionListener* listener) { m_actionListeners.addListener(listener); }
void Dial::addChangeListener(ChangeListener* listener) { m_changeListeners.addListener(listener); }
void Dial::removeActionListener(ActionListener* listener) { m_actionListeners.removeListener(listener); }
void Dial::removeChangeListener(ChangeListener* listener) { m_changeListeners.removeListener(listener); }

void Dial::fireStateChanged()
{
    ChangeEvent event(static_cast<Component*>(this));
    m_changeListeners.deliver([&](ChangeListener* listener) { listener->stateChanged(event); });
}

void Dial::fireActionPerformed(const char* command)
{
    ActionEvent event(this, 0.0, 0, command);
    m_actionListeners.deliver([&](ActionListener* listener) { listener->actionPerformed(event); });
}

void Dial::stateChanged(ChangeEvent&) { modelChanged(); }

void Dial::modelChanged()
{
    // A listener may drop the last other reference to the dial.
    const util::Ref<Component> keepAlive(this);
    fireStateChanged();
    // Read only after the listeners have run, since one of them may have replaced the model or
    // changed its ticks.
    resizeIcons(m_model ? m_model->getTickCount() : 0);
    invalidate();
    repaint();
}

// --- model ---

void Dial::setModel(DialModel* model)
{
    if (model == m_model.get()) {
        return;
    }
    if (m_model) {
        // Ends the old model's events, so that only the model held now leads to modelChanged.
        m_model->removeChangeListener(this);
        m_model.reset();
    }
    m_model.reset(model);
    if (m_model) {
        m_model->addChangeListener(this);
    }
    // The icon arrays follow the new model's ticks, as they follow its changes.
    modelChanged();
}

// A dial without a model counts as enabled, and setEnabled then has no effect.
bool Dial::isEnabled() const { return m_model ? m_model->isEnabled() : true; }

void Dial::setEnabled(bool enabled)
{
    if (m_model) {
        m_model->setEnabled(enabled);
    }
}

const char* Dial::getActionCommand() const { return m_model ? m_model->getActionCommand() : nullptr; }
// 0 is also the answer without a model; a tick count of 0 tells that there is no such tick.
int32_t Dial::getSelectedTick() const { return m_model ? m_model->getSelectedTick() : 0; }
float Dial::getTickAngle(int32_t tick) const { return m_model ? m_model->getTickAngle(tick) : 0.0f; }
uint32_t Dial::getTickCount() const { return m_model ? m_model->getTickCount() : 0; }

void Dial::setActionCommand(const char* command)
{
    if (m_model) {
        m_model->setActionCommand(command);
    }
}

// Change listeners hear of this through the model. Action listeners do not: in this class the
// action is fired by a mouse release.
void Dial::setSelectedTick(int32_t tick)
{
    if (m_model) {
        m_model->setSelectedTick(tick);
    }
}

void Dial::setTickAngle(int32_t tick, float angle)
{
    if (m_model) {
        m_model->setTickAngle(tick, angle);
    }
}

void Dial::setTickCount(uint32_t count)
{
    if (m_model) {
        m_model->setTickCount(count);
    }
}

void Dial::setRolloverEnabled(bool enabled)
{
    if (enabled == m_rolloverEnabled) {
        return;
    }
    m_rolloverEnabled = enabled;
    if (!enabled && m_model) {
        // Otherwise the model would stay in rollover until the pointer leaves the dial.
        m_model->setRollover(false);
    }
    const util::Ref<Component> keepAlive(this);
    // This flag belongs to the dial and not to the model, so no model event would announce it.
    fireStateChanged();
    invalidate();
    repaint();
}

// --- icons ---

void Dial::resizeIcons(uint32_t length)
{
    for (auto& icons : m_icons) {
        // Drops icons from the end, and the resize below adds empty places. Going from 3 ticks to
        // 5, the first three keep their icons and ticks 3 and 4 start with none.
        while (icons.size() > length) {
            icons.pop_back();
        }
        icons.resize(length);
    }
}

// Null means either that the tick does not exist or that it has no icon of this kind.
Icon* Dial::iconAt(IconKind kind, int32_t tick) const
{
    const std::vector<util::Ref<Icon>>& icons = m_icons[kind];
    return tick >= 0 && static_cast<size_t>(tick) < icons.size() ? icons[static_cast<size_t>(tick)].get() : nullptr;
}

void Dial::setIconAt(IconKind kind, int32_t tick, Icon* icon, const char* setter)
{
    std::vector<util::Ref<Icon>>& icons = m_icons[kind];
    // The tick must exist before its icon is set, so the tick count has to be raised first. The
    // setter's name serves only the warning.
    if (tick < 0 || static_cast<size_t>(tick) >= icons.size()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Dial::" << setter << ": no tick " << tick << " of " << icons.size()
                                          << ".";
        return;
    }
    util::Ref<Icon>& held = icons[static_cast<size_t>(tick)];
    if (icon == held.get()) {
        return;
    }
    held.reset(icon);
    invalidate();
    repaint();
}

Icon* Dial::getDisabledIcon(int32_t tick) const { return iconAt(ICON_DISABLED, tick); }
Icon* Dial::getIcon(int32_t tick) const { return iconAt(ICON_DEFAULT, tick); }
Icon* Dial::getPressedIcon(int32_t tick) const { return iconAt(ICON_PRESSED, tick); }
Icon* Dial::getRolloverIcon(int32_t tick) const { return iconAt(ICON_ROLLOVER, tick); }

void Dial::setDisabledIcon(int32_t tick, Icon* icon) { setIconAt(ICON_DISABLED, tick, icon, "setDisabledIcon"); }
void Dial::setIcon(int32_t tick, Icon* icon) { setIconAt(ICON_DEFAULT, tick, icon, "setIcon"); }
void Dial::setPressedIcon(int32_t tick, Icon* icon) { setIconAt(ICON_PRESSED, tick, icon, "setPressedIcon"); }
void Dial::setRolloverIcon(int32_t tick, Icon* icon) { setIconAt(ICON_ROLLOVER, tick, icon, "setRolloverIcon"); }

// --- mouse ---

float Dial::pointerAngle(const MouseEvent& event) const
{
    const float dx = static_cast<float>(event.getX()) - static_cast<float>(getWidth()) / 2.0f;
    const float dy = static_cast<float>(event.getY()) - static_cast<float>(getHeight()) / 2.0f;
    // Degrees around the dial's centre, growing counterclockwise as y grows downwards: a pointer
    // straight above gives -90 + 180 = 90, one to the left 180, one below 270. On the right the
    // value jumps between 0 and 360.
    const float angle = std::atan2(dy, -dx) * DEGREES_PER_RADIAN + 180.0f;
    // Rounding may carry the sum slightly past either end.
    return angle < 0.0f ? 0.0f : (angle > 360.0f ? 360.0f : angle);
}

void Dial::processMouseEvent(MouseEvent& event)
{
    // Listeners may replace the model meanwhile: this event works on the one it found.
    const util::Ref<DialModel> model(m_model);
    if (!model) {
        Component::processMouseEvent(event);
        return;
    }
    switch (event.getId()) {
    case MOUSE_EVENT_TYPE_ENTERED:
        if (m_rolloverEnabled) {
            model->setRollover(true);
        }
        event.consume();
        break;
    case MOUSE_EVENT_TYPE_EXITED:
        // Done even when rollover is switched off, so the state cannot outlast the pointer's stay.
        model->setRollover(false);
        event.consume();
        break;
    case MOUSE_EVENT_TYPE_PRESSED:
        // Drags are measured from this angle, so the dial can be grabbed at any point without
        // turning.
        m_pressAngle = pointerAngle(event);
        model->setPressed(true);
        if (model->getTickCount() > 0) {
            // The drag starts from the selected tick: a press and release without a drag in
            // between keeps the selection, yet still fires the action.
            model->setPressedTick(model->getSelectedTick());
        }
        event.consume();
        break;
    case MOUSE_EVENT_TYPE_RELEASED:
        model->setPressed(false);
        if (model->getTickCount() > 0) {
            // Selected before the action is fired, so that action listeners find the new tick.
            model->setSelectedTick(model->getPressedTick());
            fireActionPerformed(model->getActionCommand());
        }
        event.consume();
        break;
    default: break;
    }
    if (!event.isConsumed()) {
        Component::processMouseEvent(event);
    }
}

void Dial::processMouseMotionEvent(MouseEvent& event)
{
    const util::Ref<DialModel> model(m_model);
    if (model && event.getId() == MOUSE_EVENT_TYPE_DRAGGED && model->getTickCount() > 0) {
        float delta = pointerAngle(event) - m_pressAngle;
        // Takes the short way across the jump at 0 and 360. Pressed at 350 and dragged to 10, the
        // difference is -340, which becomes 20. One drag thus reaches at most half a turn either
        // way.
        if (delta > 180.0f) {
            delta -= 360.0f;
        } else if (delta < -180.0f) {
            delta += 360.0f;
        }
        // The turn is added to the selected tick's angle, which stays put during the drag, so
        // differences do not add up from event to event. With that tick at 90 and a turn of 20,
        // the tick closest to 110 becomes the pressed one.
        model->setPressedTick(model->getClosestTick(model->getTickAngle(model->getSelectedTick()) + delta));
        event.consume();
        return;
    }
    Component::processMouseMotionEvent(event);
}

} // namespace ui
