#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/base/HorizontalAlignment.h"
#include "ui/base/Insets.h"
#include "ui/base/VerticalAlignment.h"
#include "ui/core/ActionListener.h"
#include "ui/core/ChangeListener.h"
#include "ui/core/Component.h"
#include "util/ListenerList.h"
#include "util/Ref.h"

namespace ui {

class ButtonModel;
class Icon;

// What every button has: a state model (whose changes it hears and passes on, firing an action
// when the model is pressed and armed together), a text, an icon for each state, the alignments
// of text and icon, a margin and listeners. The enabled state is the model's. Without a model
// the accessors answer the defaults and the button stays a plain component. Main thread.
class AbstractButton : public ChangeListener, public Component {
public:
    // The text is copied; null for none. A new model comes with the button.
    explicit AbstractButton(const char* text = nullptr);
    ~AbstractButton() override;

    // The button's reaction to its model: a change of its own, an action when the model is
    // pressed and armed, then a revalidation and a repaint.
    void stateChanged(ChangeEvent& event) override;
    // The model's; true without a model.
    bool isEnabled() const override;
    // Forwarded to the model; nothing without one.
    void setEnabled(bool enabled) override;

    void addActionListener(ActionListener* listener);
    void removeActionListener(ActionListener* listener);
    void addChangeListener(ChangeListener* listener);
    void removeChangeListener(ChangeListener* listener);

    // Not retained for the caller; may be null.
    ButtonModel* getModel() const { return m_model.get(); }
    // Null is allowed; the button listens to the new model and fires a change.
    void setModel(ButtonModel* model);

    // --- model forwards ---
    // Null without a model.
    const char* getActionCommand() const;
    void setActionCommand(const char* command);
    // False without a model.
    bool isSelected() const;
    void setSelected(bool selected);

    // --- icons (not retained for the caller; may be null). A new icon revalidates and
    // repaints without a change event. ---
    Icon* getDisabledIcon() const { return m_disabledIcon.get(); }
    void setDisabledIcon(Icon* icon);
    Icon* getDisabledSelectedIcon() const { return m_disabledSelectedIcon.get(); }
    void setDisabledSelectedIcon(Icon* icon);
    Icon* getIcon() const { return m_icon.get(); }
    void setIcon(Icon* icon);
    Icon* getPressedIcon() const { return m_pressedIcon.get(); }
    void setPressedIcon(Icon* icon);
    Icon* getRolloverIcon() const { return m_rolloverIcon.get(); }
    void setRolloverIcon(Icon* icon);
    Icon* getRolloverSelectedIcon() const { return m_rolloverSelectedIcon.get(); }
    void setRolloverSelectedIcon(Icon* icon);
    Icon* getSelectedIcon() const { return m_selectedIcon.get(); }
    void setSelectedIcon(Icon* icon);

    // --- text and layout. A changed value fires a change, revalidates and repaints. ---
    // Null when there is none; valid until the text changes.
    const char* getText() const { return m_text ? m_text->c_str() : nullptr; }
    void setText(const char* text);
    HorizontalAlignment getHorizontalAlignment() const { return m_horizontalAlignment; }
    void setHorizontalAlignment(HorizontalAlignment alignment);
    // Where the text stands beside the icon.
    HorizontalAlignment getHorizontalTextAlignment() const { return m_horizontalTextAlignment; }
    void setHorizontalTextAlignment(HorizontalAlignment alignment);
    VerticalAlignment getVerticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(VerticalAlignment alignment);
    VerticalAlignment getVerticalTextAlignment() const { return m_verticalTextAlignment; }
    void setVerticalTextAlignment(VerticalAlignment alignment);
    int32_t getIconTextGap() const { return m_iconTextGap; }
    void setIconTextGap(int32_t gap);
    Insets getMargin() const { return m_margin; }
    void setMargin(const Insets& margin);
    bool isRolloverEnabled() const { return m_rolloverEnabled; }
    // Turning rollover off also clears the model's rollover flag.
    void setRolloverEnabled(bool enabled);

protected:
    // A change event with the button as its source, to the change listeners.
    void fireStateChanged();
    // An action with the model's command, to the action listeners.
    void fireActionPerformed();
    // What every button's mouse does with the model: entering sets rollover (when enabled),
    // leaving clears it, a press arms; the event is consumed. False for other ids.
    bool trackPointer(MouseEvent& event, ButtonModel& model);

private:
    void setStateIcon(util::Ref<Icon>& slot, Icon* icon);
    void changed();

    util::ListenerList<ActionListener> m_actionListeners;
    util::ListenerList<ChangeListener> m_changeListeners;
    util::Ref<ButtonModel> m_model;
    util::Ref<Icon> m_disabledIcon;
    util::Ref<Icon> m_disabledSelectedIcon;
    util::Ref<Icon> m_icon;
    util::Ref<Icon> m_pressedIcon;
    util::Ref<Icon> m_rolloverIcon;
    util::Ref<Icon> m_rolloverSelectedIcon;
    util::Ref<Icon> m_selectedIcon;
    std::optional<std::string> m_text;
    HorizontalAlignment m_horizontalAlignment = ALIGN_HORIZONTAL_RIGHT;
    HorizontalAlignment m_horizontalTextAlignment = ALIGN_HORIZONTAL_RIGHT;
    VerticalAlignment m_verticalAlignment = ALIGN_VERTICAL_CENTER;
    VerticalAlignment m_verticalTextAlignment = ALIGN_VERTICAL_CENTER;
    Insets m_margin = Insets(3, 3, 3, 3);
    int32_t m_iconTextGap = 4;
    bool m_rolloverEnabled = false;
};

} // namespace ui
