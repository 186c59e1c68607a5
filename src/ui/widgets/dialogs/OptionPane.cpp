/*
 * Builds a message box from an icon, a column of message components and a panel of buttons, and
 * can put itself into a modal dialog. The four buttons are made once, and the option type decides
 * which of them are in the panel. A click stores the matching result and hides the window around
 * the pane, which ends the modal run so that the caller can read the value.
 */
#include "ui/widgets/dialogs/OptionPane.h"

#include <climits>

#include "ui/core/ActionEvent.h"
#include "ui/core/BorderLayout.h"
#include "ui/core/BorderLayoutLocation.h"
#include "ui/core/BoxLayout.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/Utilities.h"
#include "ui/graphics/Icon.h"
#include "ui/widgets/buttons/Button.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/windows/Dialog.h"
#include "ui/widgets/windows/NativePanel.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

OptionPane::OptionPane(const char* message, MessageType messageType, OptionType optionType, Icon* icon)
{
    // build() comes first, since setMessage() fills the panel that it makes.
    build(messageType, optionType, icon);
    if (message != nullptr) {
        setMessage(message);
    }
}

OptionPane::OptionPane(const ComponentVector& message, MessageType messageType, OptionType optionType, Icon* icon)
{
    build(messageType, optionType, icon);
    setMessage(message);
}

OptionPane::~OptionPane()
{
    m_icon.reset();
    m_buttonPanel.reset();
    m_messagePanel.reset();
    m_iconLabel.reset();
    m_cancelButton.reset();
    m_noButton.reset();
    m_okButton.reset();
    m_yesButton.reset();
}

// Does the work common to both constructors. The icon and the buttons are set at the end, as those
// steps use the label, the panel and the buttons made before.
void OptionPane::build(MessageType messageType, OptionType optionType, Icon* icon)
{
    m_messageType = messageType;
    m_optionType = optionType;
    m_buttonPanel = util::Ref<Panel>::adopt(new Panel());
    m_messagePanel = util::Ref<Panel>::adopt(new Panel());
    m_iconLabel = util::Ref<Label>::adopt(new Label());
    m_cancelButton = util::Ref<Button>::adopt(new Button("Cancel"));
    m_noButton = util::Ref<Button>::adopt(new Button(" No "));
    m_okButton = util::Ref<Button>::adopt(new Button(" OK "));
    m_yesButton = util::Ref<Button>::adopt(new Button(" Yes "));
    for (Button* button : {m_cancelButton.get(), m_noButton.get(), m_okButton.get(), m_yesButton.get()}) {
        button->addActionListener(this);
    }

    m_messagePanel->setLayout(util::Ref<BoxLayout>::adopt(new BoxLayout(AXIS_Y, 0.0)).get());
    setBorder(util::Ref<EmptyBorder>::adopt(new EmptyBorder(15, 15, 15, 15)).get());
    setLayout(util::Ref<BorderLayout>::adopt(new BorderLayout()).get());
    const BorderLayoutLocation west = BORDER_LAYOUT_LOCATION_WEST;
    const BorderLayoutLocation center = BORDER_LAYOUT_LOCATION_CENTER;
    const BorderLayoutLocation south = BORDER_LAYOUT_LOCATION_SOUTH;
    add(m_iconLabel.get(), &west);
    add(m_messagePanel.get(), &center);
    add(m_buttonPanel.get(), &south);
    setIcon(icon);
    fillButtons();
}

// Closing the window without a click does not come through here, so m_value then keeps what it
// held before.
void OptionPane::actionPerformed(ActionEvent& event)
{
    Object* source = event.getSource();
    if (source == static_cast<Object*>(m_cancelButton.get())) {
        m_value = OPTION_RESULT_CANCEL;
    } else if (source == static_cast<Object*>(m_noButton.get())) {
        m_value = OPTION_RESULT_NO;
    } else if (source == static_cast<Object*>(m_okButton.get())) {
        m_value = OPTION_RESULT_OK;
    } else if (source == static_cast<Object*>(m_yesButton.get())) {
        m_value = OPTION_RESULT_YES;
    }
    // Hiding a modal dialog ends its run.
    if (auto* component = dynamic_cast<Component*>(source)) {
        if (Window* window = Utilities::getWindow(*component)) {
            window->hide();
        }
    }
}

// Moves this pane into a new modal dialog that is packed but not yet shown. The caller gets one
// reference, which it must adopt, and has to dispose of the dialog when done.
Dialog* OptionPane::createDialog(Component* parent, const char* title)
{
    // The pane may be held only by its old parent.
    const util::Ref<OptionPane> keep(this);
    // A dialog made before gives the pane up: its root pane gets an empty content pane.
    if (Window* previous = Utilities::getWindow(*this); previous != nullptr && previous->getContentPane() == this) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "OptionPane::createDialog: the pane leaves the dialog made for it before.";
        const auto empty = util::Ref<Panel>::adopt(new Panel());
        previous->setContentPane(empty.get());
    }
    // Takes the pane out of a parent that is left after the step above, such as a panel it was
    // added to directly.
    if (Container* oldParent = getParent()) {
        oldParent->remove(this);
    }
    util::Ref<Dialog> dialog;
    // A window as parent becomes the owner itself. Another component lends the native panel it
    // sits in, and a null parent gives a dialog without an owner.
    if (auto* window = dynamic_cast<Window*>(parent)) {
        dialog = util::Ref<Dialog>::adopt(new Dialog(window, title, true));
    } else {
        NativePanel* owner = parent != nullptr ? dynamic_cast<NativePanel*>(Utilities::getNativePanel(*parent)) : nullptr;
        dialog = util::Ref<Dialog>::adopt(new Dialog(owner, title, true));
    }
    dialog->setContentPane(this);
    dialog->pack();
    // The caller's reference.
    return dialog.release();
}

OptionResult OptionPane::showConfirmDialog(Component* parent, const char* message, const char* title,
    OptionType optionType, MessageType messageType, Icon* icon)
{
    const auto pane = util::Ref<OptionPane>::adopt(new OptionPane(message, messageType, optionType, icon));
    // The pane is declared before the dialog, so it is released after it and can still be asked
    // for its value once the dialog is hidden.
    const auto dialog = util::Ref<Dialog>::adopt(pane->createDialog(parent, title));
    // Returns only when the modal run ends, which is why the value can be read on the next line.
    dialog->show();
    const OptionResult result = pane->getValue();
    dialog->dispose();
    return result;
}

OptionResult OptionPane::showMessageDialog(
    Component* parent, const char* message, const char* title, MessageType messageType, Icon* icon)
{
    // The box has a Cancel button beside OK, so a caller can get either result back.
    return showConfirmDialog(parent, message, title, OPTION_TYPE_OK_CANCEL, messageType, icon);
}

// The message text is never wrapped.
int32_t OptionPane::getMaxCharactersPerLineCount() const { return INT32_MAX; }

void OptionPane::setIcon(Icon* icon)
{
    // The pane keeps the icon itself as well, because setMessageType() sets it on the label again.
    m_icon.reset(icon);
    m_iconLabel->setIcon(m_icon.get());
}

void OptionPane::setMessage(const char* message)
{
    // The text becomes a label and goes through the component form, so m_message describes the
    // content whichever way it was set.
    const util::Ref<Label> label = util::Ref<Label>::adopt(new Label(message));
    ComponentVector components;
    components.append(label.get());
    setMessage(components);
}

void OptionPane::setMessage(const ComponentVector& message)
{
    // The copy holds the new components before the old ones go: they may be the same.
    m_message = message;
    fillMessage();
}

// There is no icon per message type: the label shows the pane's own again.
void OptionPane::setMessageType(MessageType type)
{
    if (type != m_messageType) {
        m_messageType = type;
        m_iconLabel->setIcon(m_icon.get());
    }
}

void OptionPane::setOptionType(OptionType type)
{
    // The panel is refilled only on a real change, and the stored result is left as it is.
    if (type != m_optionType) {
        m_optionType = type;
        fillButtons();
    }
}

void OptionPane::fillMessage()
{
    // Taking the old components out does not disturb the new ones, as m_message already holds
    // them.
    m_messagePanel->removeAll();
    for (Component* component : m_message.items()) {
        // Null entries stay in m_message but get no place in the panel.
        if (component != nullptr) {
            m_messagePanel->add(component);
        }
    }
}

void OptionPane::fillButtons()
{
    // Buttons taken out here live on through the pane's own references, so a later option type can
    // add them again.
    m_buttonPanel->removeAll();
    switch (m_optionType) {
    case OPTION_TYPE_OK_CANCEL:
        m_buttonPanel->add(m_okButton.get());
        m_buttonPanel->add(m_cancelButton.get());
        break;
    case OPTION_TYPE_YES_NO:
        m_buttonPanel->add(m_yesButton.get());
        m_buttonPanel->add(m_noButton.get());
        break;
    case OPTION_TYPE_YES_NO_CANCEL:
        m_buttonPanel->add(m_yesButton.get());
        m_buttonPanel->add(m_noButton.get());
        m_buttonPanel->add(m_cancelButton.get());
        break;
    // The default type and values not listed above get a lone OK, so the dialog still has a button
    // that ends it.
    default:
        m_buttonPanel->add(m_okButton.get());
        break;
    }
}

} // namespace ui
