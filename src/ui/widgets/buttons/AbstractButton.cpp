/*
 * Joins a ButtonModel, which holds the button's state, to the widget's listeners and its look. A
 * change in the model comes back through stateChanged, which tells the change listeners, fires the
 * action when the model is both pressed and armed, and then asks for layout and painting. Settings
 * kept in the button itself, such as text and alignments, skip unchanged values and end in the
 * same changed(). Without a model the button counts as enabled and unselected, and the setters
 * that write to the model do nothing.
 */
#include "ui/widgets/buttons/AbstractButton.h"

#include <cstring>

#include "ui/core/ActionEvent.h"
#include "ui/core/ChangeEvent.h"
#include "ui/core/MouseEvent.h"
#include "ui/graphics/Icon.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "util/Ref.h"

namespace ui {

AbstractButton::AbstractButton(const char* text) : m_model(util::Ref<ButtonModel>::adopt(new ButtonModel()))
{
    m_model->addChangeListener(this);
    if (text != nullptr) {
        m_text.emplace(text);
    }
}

// The delegate leaves while the button is still whole.
AbstractButton::~AbstractButton()
{
    setUi(nullptr);
    if (m_model) {
        m_model->removeChangeListener(this);
        m_model.reset();
    }
}

// --- model ---

void AbstractButton::stateChanged(ChangeEvent&)
{
    // A listener may drop the last other reference to the button; this one keeps it whole until
    // changed() has run.
    const util::Ref<AbstractButton> keepAlive(this);
    fireStateChanged();
    // The model is looked up after the listeners have run, since one of them may have replaced or
    // removed it.
    if (m_model && m_model->isPressed() && m_model->isArmed()) {
        fireActionPerformed();
    }
    changed();
}

bool AbstractButton::isEnabled() const { return !m_model || m_model->isEnabled(); }

void AbstractButton::setEnabled(bool enabled)
{
    if (m_model) {
        m_model->setEnabled(enabled);
    }
}

// Moves the button's own listener from the old model to the new one; null leaves the button
// without a model. Listeners are told through fireStateChanged rather than stateChanged, so a new
// model that is already pressed and armed does not set off an action.
void AbstractButton::setModel(ButtonModel* model)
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
    const util::Ref<AbstractButton> keepAlive(this);
    fireStateChanged();
    changed();
}

// The command lives in the model, so setModel changes it along with the state.
const char* AbstractButton::getActionCommand() const
{
    return m_model ? m_model->getActionCommand() : nullptr;
}

void AbstractButton::setActionCommand(const char* command)
{
    if (m_model) {
        m_model->setActionCommand(command);
    }
}

bool AbstractButton::isSelected() const { return m_model && m_model->isSelected(); }

void AbstractButton::setSelected(bool selected)
{
    if (m_model) {
        m_model->setSelected(selected);
    }
}

void AbstractButton::addActionListener(ActionListener* listener) { m_actionListeners.addListener(listener); }

void AbstractButton::removeActionListener(ActionListener* listener) { m_actionListeners.removeListener(listener); }

void AbstractButton::addChangeListener(ChangeListener* listener) { m_changeListeners.addListener(listener); }

void AbstractButton::removeChangeListener(ChangeListener* listener) { m_changeListeners.removeListener(listener); }

void AbstractButton::fireStateChanged()
{
    const util::Ref<AbstractButton> keepAlive(this);
    ChangeEvent event(static_cast<Component*>(this));
    m_changeListeners.deliver([&event](ChangeListener* listener) { listener->stateChanged(event); });
}

// Handles the pointer events that just move the model's state and consumes them. False means the
// event was left untouched, as with a release, which the caller has to deal with.
bool AbstractButton::trackPointer(MouseEvent& event, ButtonModel& model)
{
    switch (event.getId()) {
    case MOUSE_EVENT_TYPE_ENTERED:
        if (isRolloverEnabled()) {
            model.setRollover(true);
        }
        break;
    case MOUSE_EVENT_TYPE_EXITED:
        // Cleared whether or not rollover is enabled, so that no highlight outlives the pointer's
        // visit.
        model.setRollover(false);
        break;
    case MOUSE_EVENT_TYPE_PRESSED:
        model.setArmed(true);
        break;
    default:
        return false;
    }
    event.consume();
    return true;
}

void AbstractButton::fireActionPerformed()
{
    const util::Ref<AbstractButton> keepAlive(this);
    ActionEvent event(this, 0.0, 0, getActionCommand());
    m_actionListeners.deliver([&event](ActionListener* listener) { listener->actionPerformed(event); });
}

void AbstractButton::changed()
{
    revalidate();
    repaint();
}

// --- icons ---

void AbstractButton::setStateIcon(util::Ref<Icon>& slot, Icon* icon)
{
    // Icons are compared by address, so another Icon object with the same picture still replaces
    // the old one. Unlike text and alignments, a new icon does not reach the change listeners; it
    // only asks for layout and painting.
    if (icon == slot.get()) {
        return;
    }
    slot.reset(icon);
    changed();
}

void AbstractButton::setDisabledIcon(Icon* icon) { setStateIcon(m_disabledIcon, icon); }

void AbstractButton::setDisabledSelectedIcon(Icon* icon) { setStateIcon(m_disabledSelectedIcon, icon); }

void AbstractButton::setIcon(Icon* icon) { setStateIcon(m_icon, icon); }

void AbstractButton::setPressedIcon(Icon* icon) { setStateIcon(m_pressedIcon, icon); }

void AbstractButton::setRolloverIcon(Icon* icon) { setStateIcon(m_rolloverIcon, icon); }

void AbstractButton::setRolloverSelectedIcon(Icon* icon) { setStateIcon(m_rolloverSelectedIcon, icon); }

void AbstractButton::setSelectedIcon(Icon* icon) { setStateIcon(m_selectedIcon, icon); }

// --- text and layout ---

void AbstractButton::setText(const char* text)
{
    // No text and an empty text are different values: going from null to "" counts as a change.
    if (text == nullptr ? !m_text : (m_text && std::strcmp(m_text->c_str(), text) == 0)) {
        return;
    }
    if (text == nullptr) {
        m_text.reset();
    } else {
        // Copied first: the text may lie inside the old one.
        std::string copy(text);
        m_text = std::move(copy);
    }
    fireStateChanged();
    changed();
}

namespace {

// Stores a changed value; true when it changed.
template <class T>
bool store(T& field, const T& value)
{
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

} // namespace

// Like the setters below, tells the listeners only after the field has its new value, and stays
// silent when the value is the same.
void AbstractButton::setHorizontalAlignment(HorizontalAlignment alignment)
{
    if (store(m_horizontalAlignment, alignment)) {
        fireStateChanged();
        changed();
    }
}

void AbstractButton::setHorizontalTextAlignment(HorizontalAlignment alignment)
{
    if (store(m_horizontalTextAlignment, alignment)) {
        fireStateChanged();
        changed();
    }
}

void AbstractButton::setVerticalAlignment(VerticalAlignment alignment)
{
    if (store(m_verticalAlignment, alignment)) {
        fireStateChanged();
        changed();
    }
}

void AbstractButton::setVerticalTextAlignment(VerticalAlignment alignment)
{
    if (store(m_verticalTextAlignment, alignment)) {
        fireStateChanged();
        changed();
    }
}

void AbstractButton::setIconTextGap(int32_t gap)
{
    if (store(m_iconTextGap, gap)) {
        fireStateChanged();
        changed();
    }
}

void AbstractButton::setMargin(const Insets& margin)
{
    if (store(m_margin, margin)) {
        fireStateChanged();
        changed();
    }
}

void AbstractButton::setRolloverEnabled(bool enabled)
{
    if (enabled == m_rolloverEnabled) {
        return;
    }
    // Stored before the model is touched, because clearing a rollover that is on runs stateChanged
    // at once, and listeners then already see the new setting. They are told again below for the
    // setting itself.
    m_rolloverEnabled = enabled;
    if (!enabled && m_model) {
        m_model->setRollover(false);
    }
    fireStateChanged();
    changed();
}

} // namespace ui
