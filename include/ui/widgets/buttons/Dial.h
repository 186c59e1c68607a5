#pragma once

#include <cstdint>
#include <vector>

#include "ui/core/ActionListener.h"
#include "ui/core/ChangeListener.h"
#include "ui/core/Component.h"
#include "ui/widgets/buttons/DialModel.h"
#include "util/ListenerList.h"
#include "util/Ref.h"

namespace ui {

class Icon;

// A rotary knob with a fixed number of positions (ticks), drawn as one picture per tick. The
// user presses it and drags around its centre: the knob turns relative to where it was grabbed,
// and the tick reached is selected on release, which fires an action. Its state is a DialModel
// (several dials may share one); each tick has a default, pressed, rollover and disabled icon.
// Main thread.
class Dial : public ChangeListener, public Component {
public:
    // A dial with a model of its own and no ticks.
    Dial();
    ~Dial() override;

    // A change of the model: tells this dial's listeners, sizes the icon arrays to the ticks
    // (icons of ticks that went are released), revalidates and repaints.
    void stateChanged(ChangeEvent& event) override;
    // The model's; true without a model.
    bool isEnabled() const override;
    // Forwarded to the model.
    void setEnabled(bool enabled) override;

    void addActionListener(ActionListener* listener);
    void addChangeListener(ChangeListener* listener);
    void removeActionListener(ActionListener* listener);
    void removeChangeListener(ChangeListener* listener);

    // The model's values; null, 0, 0 and 0 without a model.
    const char* getActionCommand() const;
    int32_t getSelectedTick() const;
    float getTickAngle(int32_t tick) const;
    uint32_t getTickCount() const;
    // Forwarded to the model; nothing without one.
    void setActionCommand(const char* command);
    void setSelectedTick(int32_t tick);
    void setTickAngle(int32_t tick, float angle);
    void setTickCount(uint32_t count);

    // The tick's icons, null when none or for a tick outside the ticks. Valid while the dial
    // holds them.
    Icon* getDisabledIcon(int32_t tick) const;
    Icon* getIcon(int32_t tick) const;
    Icon* getPressedIcon(int32_t tick) const;
    Icon* getRolloverIcon(int32_t tick) const;
    // Retains the icon (null allowed) for an existing tick; a tick outside is logged and ignored.
    void setDisabledIcon(int32_t tick, Icon* icon);
    void setIcon(int32_t tick, Icon* icon);
    void setPressedIcon(int32_t tick, Icon* icon);
    void setRolloverIcon(int32_t tick, Icon* icon);

    // The model, valid while this dial or another holder keeps it; may be null.
    DialModel* getModel() const { return m_model.get(); }
    // Retains the new model (null allowed), tells this dial's listeners, revalidates and repaints.
    void setModel(DialModel* model);

    bool isRolloverEnabled() const { return m_rolloverEnabled; }
    // Turning rollover off clears the model's rollover flag.
    void setRolloverEnabled(bool enabled);

protected:
    // Entering, leaving, pressing and releasing.
    void processMouseEvent(MouseEvent& event) override;
    // Dragging turns the knob.
    void processMouseMotionEvent(MouseEvent& event) override;

private:
    enum IconKind { ICON_DISABLED, ICON_DEFAULT, ICON_PRESSED, ICON_ROLLOVER, ICON__count };

    Icon* iconAt(IconKind kind, int32_t tick) const;
    void setIconAt(IconKind kind, int32_t tick, Icon* icon, const char* setter);
    // Tells the listeners, sizes the icon arrays to the model's ticks, revalidates and repaints.
    void modelChanged();
    void resizeIcons(uint32_t length);
    void fireActionPerformed(const char* command);
    void fireStateChanged();
    // The pointer's angle around the centre in degrees, counter-clockwise from the right.
    float pointerAngle(const MouseEvent& event) const;

    util::ListenerList<ActionListener> m_actionListeners;
    util::ListenerList<ChangeListener> m_changeListeners;
    util::Ref<DialModel> m_model;
    // One entry per tick each, retained or null.
    std::vector<util::Ref<Icon>> m_icons[ICON__count];
    float m_pressAngle = 0.0f;
    bool m_rolloverEnabled = false;
};

} // namespace ui
