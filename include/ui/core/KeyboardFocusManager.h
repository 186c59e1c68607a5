#pragma once

#include <vector>

#include "util/ReferenceListener.h"

namespace ui {

class Component;

// Holds the panel's keyboard focus owner (weakly: a dying owner is forgotten without events),
// announces focus changes and moves the focus along the traversal order. Embedded in the
// event dispatcher. Main thread.
class KeyboardFocusManager : private util::ReferenceListener {
public:
    KeyboardFocusManager();
    ~KeyboardFocusManager() override;
    KeyboardFocusManager(const KeyboardFocusManager&) = delete;
    KeyboardFocusManager& operator=(const KeyboardFocusManager&) = delete;

    // Visible, enabled and focusable.
    static bool isFocusable(const Component& component);

    // Null when nothing has the focus. Valid until the focus changes or the owner dies.
    Component* getFocusOwner() const { return m_owner; }
    // The old owner gets focus lost, then the new one focus gained, unless a listener of the
    // old owner moved the focus meanwhile (that change announces itself). Null clears the focus.
    void setFocusOwner(Component* component);
    // The topmost ancestor of the owner; null without an owner or when it has no parent.
    Component* getFocusCycleRoot() const;
    // Along the traversal order of the owner's tree, wrapping round; the owner is tried last.
    void focusNextComponent();
    void focusPreviousComponent();

private:
    void removeReferences(util::WeakRef* object) override;
    void focusAlong(int step);
    void setOwner(Component* component);

    Component* m_owner = nullptr;
    // Whether the owner has been told it gained the focus, so that a focus change made by a
    // listener before that never sends focus lost to a component that did not gain it.
    bool m_ownerAnnounced = false;
};

} // namespace ui
