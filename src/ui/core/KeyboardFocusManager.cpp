#include "ui/core/KeyboardFocusManager.h"

#include "ui/core/Container.h"
#include "ui/core/FocusEvent.h"
#include "util/Ref.h"

namespace ui {

namespace {

// Whether the component and every ancestor up to the tree's root are visible: a leaf inside a
// hidden container (a card not shown) does not take the focus by traversal.
bool isShowing(const Component& component)
{
    for (const Component* c = &component; c != nullptr; c = c->getParent()) {
        if (!c->isVisible()) {
            return false;
        }
    }
    return true;
}

// The leaves below the container, depth first in child order; containers take no part.
void collectLeaves(const Container& container, std::vector<Component*>& leaves)
{
    for (uint32_t i = 0; i < container.getComponentCount(); ++i) {
        Component* child = container.getComponent(i);
        if (const auto* inner = dynamic_cast<const Container*>(child)) {
            collectLeaves(*inner, leaves);
        } else {
            leaves.push_back(child);
        }
    }
}

} // namespace

KeyboardFocusManager::KeyboardFocusManager() = default;

KeyboardFocusManager::~KeyboardFocusManager() { setOwner(nullptr); }

bool KeyboardFocusManager::isFocusable(const Component& component)
{
    return component.isVisible() && component.isEnabled() && component.isFocusable();
}

void KeyboardFocusManager::removeReferences(util::WeakRef* object)
{
    if (object == m_owner) {
        m_owner = nullptr;
        m_ownerAnnounced = false;
    }
}

void KeyboardFocusManager::setOwner(Component* component)
{
    if (component != nullptr) {
        component->addReferenceListener(this);
    }
    if (m_owner != nullptr) {
        m_owner->removeReferenceListener(this);
    }
    m_owner = component;
    m_ownerAnnounced = false;
}

void KeyboardFocusManager::setFocusOwner(Component* component)
{
    if (component == m_owner) {
        return;
    }
    // Both live through the announcements, whatever the listeners do.
    const util::Ref<Component> keepOld(m_owner);
    const util::Ref<Component> keepNew(component);
    Component* old = m_owner;
    const bool oldAnnounced = m_ownerAnnounced;
    setOwner(component);
    if (old != nullptr && oldAnnounced) {
        FocusEvent lost(old, FOCUS_EVENT_TYPE_LOST, false, component);
        old->processEvent(lost);
    }
    if (component == nullptr || m_owner != component || m_ownerAnnounced) {
        return;
    }
    m_ownerAnnounced = true;
    FocusEvent gained(component, FOCUS_EVENT_TYPE_GAINED, false, old);
    component->processEvent(gained);
}

Component* KeyboardFocusManager::getFocusCycleRoot() const
{
    if (m_owner == nullptr || m_owner->getParent() == nullptr) {
        return nullptr;
    }
    Component* root = m_owner->getParent();
    while (root->getParent() != nullptr) {
        root = root->getParent();
    }
    return root;
}

void KeyboardFocusManager::focusNextComponent() { focusAlong(1); }

void KeyboardFocusManager::focusPreviousComponent() { focusAlong(-1); }

void KeyboardFocusManager::focusAlong(int step)
{
    const auto* root = dynamic_cast<const Container*>(getFocusCycleRoot());
    if (root == nullptr) {
        return;
    }
    std::vector<Component*> leaves;
    collectLeaves(*root, leaves);
    const auto n = static_cast<long>(leaves.size());
    if (n == 0) {
        setFocusOwner(nullptr);
        return;
    }
    long i = 0;
    while (i < n && leaves[static_cast<size_t>(i)] != m_owner) {
        ++i;
    }
    // An owner outside the order (a focused container) starts the walk before the first entry
    // going forward and after the last going backward, so no entry is skipped.
    if (i == n && step > 0) {
        i = -1;
    }
    Component* next = nullptr;
    for (long k = 1; k <= n && next == nullptr; ++k) {
        Component* candidate = leaves[static_cast<size_t>(((i + step * k) % n + n) % n)];
        if (isFocusable(*candidate) && isShowing(*candidate)) {
            next = candidate;
        }
    }
    setFocusOwner(next);
}

} // namespace ui
