#pragma once

#include <cstdint>
#include <map>

#include "ui/core/MouseListener.h"
#include "ui/core/MouseMotionListener.h"
#include "ui/core/ToolTipRegistry.h"
#include "util/ReferenceListener.h"

namespace ui {

class Component;

// The panel's tool-tip controller: every displayable component registers with it in addNotify
// and unregisters in removeNotify, and it listens to their mouse. Registered components are
// not retained; one that dies leaves the set by itself. Main thread.
//
// This is the registration side; showing tips is not part of it yet. The native panel gives one
// to its global, where components reach it as the panel's tool-tip registry.
class ToolTipManager : public MouseListener, public MouseMotionListener, public ToolTipRegistry,
                       private util::ReferenceListener {
public:
    ToolTipManager();
    // Unregisters every registered component.
    ~ToolTipManager() override;
    ToolTipManager(const ToolTipManager&) = delete;
    ToolTipManager& operator=(const ToolTipManager&) = delete;

    // Adds the manager as the component's mouse and mouse-motion listener; once per component.
    void registerComponent(Component& component) override;
    // A component that is not registered is ignored.
    void unregisterComponent(Component& component) override;
    bool isRegistered(const Component& component) const;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Three stored settings that nothing reads: the show delay is fixed.
    int32_t getDismissDelay() const { return m_dismissDelay; }
    void setDismissDelay(int32_t milliseconds) { m_dismissDelay = milliseconds; }
    int32_t getInitialDelay() const { return m_initialDelay; }
    void setInitialDelay(int32_t milliseconds) { m_initialDelay = milliseconds; }
    int32_t getReshowDelay() const { return m_reshowDelay; }
    void setReshowDelay(int32_t milliseconds) { m_reshowDelay = milliseconds; }

    void mouseClicked(MouseEvent& event) override;
    void mouseEntered(MouseEvent& event) override;
    void mouseExited(MouseEvent& event) override;
    void mousePressed(MouseEvent& event) override;
    void mouseReleased(MouseEvent& event) override;
    void mouseDragged(MouseEvent& event) override;
    void mouseMoved(MouseEvent& event) override;

private:
    void removeReferences(util::WeakRef* object) override;

    // Keyed by the weak reference, which is what a dying component reports.
    std::map<const util::WeakRef*, Component*> m_registered;
    int32_t m_dismissDelay = 10000;
    int32_t m_initialDelay = 1000;
    int32_t m_reshowDelay = 0;
    bool m_enabled = true;
};

} // namespace ui
