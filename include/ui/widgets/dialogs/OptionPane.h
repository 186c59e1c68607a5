#pragma once

#include "ui/core/ActionListener.h"
#include "ui/core/Container.h"
#include "ui/widgets/dialogs/MessageType.h"
#include "ui/widgets/dialogs/OptionResult.h"
#include "ui/widgets/dialogs/OptionType.h"
#include "util/Ref.h"
#include "util/Vector.h"

namespace ui {

class Button;
class Dialog;
class Icon;
class Label;
class Panel;

// The content of a message or confirmation dialog: an icon at the left, the message components
// in a column and a row of answer buttons below. A pressed button sets the value and hides the
// window that holds the pane. Main thread.
// It listens to its answer buttons for itself: the script modules do not see it as a listener.
class OptionPane : public Container
#ifndef SWIG
    , public ActionListener
#endif
{
public:
    // Holds a reference on each component.
    using ComponentVector = util::Vector<Component*>;

    explicit OptionPane(const char* message = nullptr, MessageType messageType = MESSAGE_TYPE_PLAIN,
        OptionType optionType = OPTION_TYPE_DEFAULT, Icon* icon = nullptr);
    OptionPane(const util::Vector<Component*>& message, MessageType messageType = MESSAGE_TYPE_PLAIN,
        OptionType optionType = OPTION_TYPE_DEFAULT, Icon* icon = nullptr);
    ~OptionPane() override;

    void actionPerformed(ActionEvent& event) override;

    // A modal dialog titled `title` (null for none) with the pane as its content, sized to it:
    // owned by the parent when that is a window, otherwise by the native panel that holds the
    // parent (none for null). The pane leaves its earlier parent. The caller owns the dialog.
    Dialog* createDialog(Component* parent, const char* title);
    // Asks in a modal dialog and answers the button pressed; OPTION_RESULT_UNINITIALIZED when
    // the dialog was closed otherwise (by the window manager, or when it could not run).
    static OptionResult showConfirmDialog(Component* parent, const char* message, const char* title,
        OptionType optionType, MessageType messageType, Icon* icon = nullptr);
    // As showConfirmDialog with " OK " and "Cancel".
    static OptionResult showMessageDialog(
        Component* parent, const char* message, const char* title, MessageType messageType, Icon* icon = nullptr);

    // Not retained for the caller.
    Icon* getIcon() const { return m_icon.get(); }
    int32_t getMaxCharactersPerLineCount() const;
    const util::Vector<Component*>& getMessage() const { return m_message; }
    MessageType getMessageType() const { return m_messageType; }
    OptionType getOptionType() const { return m_optionType; }
    OptionResult getValue() const { return m_value; }
    bool getWantsInput() const { return m_wantsInput; }

    // Retains the new icon (or null) and releases the old one; the icon label shows it.
    void setIcon(Icon* icon);
    // A label with the text (none for null) becomes the only message component.
    void setMessage(const char* message);
    // The pane keeps a copy (null entries are kept but not shown).
    void setMessage(const util::Vector<Component*>& message);
    void setMessageType(MessageType type);
    // Refills the button row on a change.
    void setOptionType(OptionType type);
    void setValue(OptionResult value) { m_value = value; }
    void setWantsInput(bool wantsInput) { m_wantsInput = wantsInput; }

private:
    void build(MessageType messageType, OptionType optionType, Icon* icon);
    void fillMessage();
    void fillButtons();

    util::Ref<Icon> m_icon;
    ComponentVector m_message;
    MessageType m_messageType = MESSAGE_TYPE_PLAIN;
    OptionType m_optionType = OPTION_TYPE_DEFAULT;
    OptionResult m_value = OPTION_RESULT_UNINITIALIZED;
    bool m_wantsInput = false;
    util::Ref<Panel> m_buttonPanel;
    util::Ref<Panel> m_messagePanel;
    util::Ref<Label> m_iconLabel;
    util::Ref<Button> m_cancelButton;
    util::Ref<Button> m_noButton;
    util::Ref<Button> m_okButton;
    util::Ref<Button> m_yesButton;
};

} // namespace ui
