#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "ui/core/MouseListener.h"
#include "ui/core/MouseMotionListener.h"
#include "ui/core/ToolTipRegistry.h"
#include "ui/platform/TimerTask.h"
#include "ui/widgets/tooltips/ToolTip.h"
#include "util/Ref.h"
#include "util/ReferenceListener.h"

namespace ui {

class Component;
class Timer;

// The panel's tool-tip controller: every displayable component registers with it in addNotify
// and unregisters in removeNotify, and it listens to their mouse. Registered components are
// not retained; one that dies leaves the set by itself. Main thread.
//
// Entering a component prepares its tip, invisible, in front of the popups of the root pane's
// layered pane, and shows it one second later if it has text; leaving, pressing or clicking
// takes it away. One tip at a time. A component that leaves the tree takes its tip with it.
class ToolTipManager : public MouseListener, public MouseMotionListener, public ToolTipRegistry,
                       private util::ReferenceListener {
public:
    // The show delay, in seconds; the stored settings do not change it.
    static constexpr double SHOW_DELAY = 1.0;

    ToolTipManager();
    // Unregisters every registered component and hides the tip.
    ~ToolTipManager() override;
    ToolTipManager(const ToolTipManager&) = delete;
    ToolTipManager& operator=(const ToolTipManager&) = delete;

    // Adds the manager as the component's mouse and mouse-motion listener; once per component.
    void registerComponent(Component& component) override;
    // A component that is not registered is ignored. The tip of the component goes with it.
    void unregisterComponent(Component& component) override;
    bool isRegistered(const Component& component) const;

    bool isEnabled() const { return m_enabled; }
    // A prepared tip with text shows at once when enabled, and hides when disabled.
    void setEnabled(bool enabled);
    // Three stored settings that nothing reads: the show delay is fixed.
    int32_t getDismissDelay() const { return m_dismissDelay; }
    void setDismissDelay(int32_t milliseconds) { m_dismissDelay = milliseconds; }
    int32_t getInitialDelay() const { return m_initialDelay; }
    void setInitialDelay(int32_t milliseconds) { m_initialDelay = milliseconds; }
    int32_t getReshowDelay() const { return m_reshowDelay; }
    void setReshowDelay(int32_t milliseconds) { m_reshowDelay = milliseconds; }

    // Takes the tip out of the layered pane and stops its timer; nothing without a tip.
    void hideToolTip() override;
    // Places the tip under the middle of its component, 10 below it, or as far above it where it
    // does not fit below; kept inside the root pane.
    void positionToolTip(ToolTip& tip);

    void mouseClicked(MouseEvent& event) override;
    // Replaces the tip with one for the event's component.
    void mouseEntered(MouseEvent& event) override;
    void mouseExited(MouseEvent& event) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDragged(MouseEvent& event) override;
    // The tip takes the text that the event's component gives for the pointer; it stays put.
    void mouseMoved(MouseEvent& event) override;

private:
    // Shows the prepared tip when its delay is over, if it has text and the manager is enabled.
    class ShowToolTipTask : public TimerTask {
    public:
        ShowToolTipTask(ToolTipManager& manager, ToolTip& tip);
        ~ShowToolTipTask() override;
        void run() override;

    private:
        // The manager deletes the timer, and so this task, before it goes.
        ToolTipManager& m_manager;
        util::Ref<ToolTip> m_tip;
    };

    void removeReferences(util::WeakRef* object) override;

    // Keyed by the weak reference, which is what a dying component reports.
    std::map<const util::WeakRef*, Component*> m_registered;
    util::Ref<ToolTip> m_tip;
    std::unique_ptr<Timer> m_showTimer;
    int32_t m_dismissDelay = 10000;
    int32_t m_initialDelay = 1000;
    int32_t m_reshowDelay = 0;
    bool m_enabled = true;
};

} // namespace ui
