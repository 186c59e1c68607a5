/*
 * Keeps the path of selected menu elements, tells elements when they leave or join it, and passes
 * mouse and key events on to them. The path and the list of its components run in parallel, index
 * by index: hold() fills both, unhold() empties both, and a component that goes away cuts both at
 * its position. Element callbacks may set the path again while it is being changed, so the longer
 * methods work on copies and hold references to what they touch.
 */
#include "ui/widgets/menus/MenuSelectionManager.h"

#include <algorithm>

#include "ui/core/ChangeEvent.h"
#include "ui/core/Component.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/Utilities.h"
#include "ui/widgets/menus/PopupMenu.h"
#include "util/Ref.h"

namespace ui {

MenuSelectionManager::MenuSelectionManager() = default;

// Takes this manager off the components' reference listeners, which would otherwise go on pointing
// at a destroyed object.
MenuSelectionManager::~MenuSelectionManager() { unhold(); }

void MenuSelectionManager::addChangeListener(ChangeListener* listener) { m_changeListeners.addListener(listener); }

void MenuSelectionManager::removeChangeListener(ChangeListener* listener)
{
    m_changeListeners.removeListener(listener);
}

// Call it only after unhold(): the path is replaced but the components are appended, so leftovers
// would shift the two lists against each other.
void MenuSelectionManager::hold(const MenuElementPath& path)
{
    m_path = path;
    for (MenuElement* element : m_path) {
        Component* component = element != nullptr ? element->getComponent() : nullptr;
        if (component != nullptr) {
            component->addReferenceListener(this);
        }
        // A null is stored as well, to keep the indexes equal to those of the path.
        m_components.push_back(component);
    }
}

void MenuSelectionManager::unhold()
{
    for (Component* component : m_components) {
        if (component != nullptr) {
            component->removeReferenceListener(this);
        }
    }
    m_components.clear();
    m_path.clear();
}

// Cuts the path at the component that is going away, with no selection callback or change event.
// For A, B, C with B dying, C loses its listener and the path becomes A.
void MenuSelectionManager::removeReferences(util::WeakRef* object)
{
    const auto dying = std::find(m_components.begin(), m_components.end(), object);
    if (dying == m_components.end()) {
        return;
    }
    const auto at = dying - m_components.begin();
    for (auto it = m_components.begin() + at + 1; it != m_components.end(); ++it) {
        // The same component can stand on the path twice; the dying one is left alone.
        if (*it != nullptr && *it != object) {
            (*it)->removeReferenceListener(this);
        }
    }
    m_components.erase(m_components.begin() + at, m_components.end());
    m_path.erase(m_path.begin() + at, m_path.end());
}

namespace {

// Counts the leading elements two paths share: A, B, C and A, B, D give 2.
size_t commonLength(const MenuElementPath& a, const MenuElementPath& b)
{
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) {
        ++n;
    }
    return n;
}

} // namespace

// While elements leave, the stored path is the part that stays, so that an element that sets
// the path from its callback (a popup that closes the menu) starts from there and nobody is told
// twice. When such a callback changed the path, the elements it left in are told to leave in a
// further pass; the passes are bounded.
void MenuSelectionManager::setSelectedPath(const MenuElementPath& path)
{
    constexpr int MAX_PASSES = 4;
    // A callback may drop the last outside reference to the manager.
    const util::Ref<MenuSelectionManager> keepSelf(this);
    // The argument may be a reference to the stored path itself, which unhold() clears.
    const MenuElementPath after = path;
    // The components of the paths involved live through the callbacks.
    std::vector<util::Ref<Component>> keep;
    auto keepPath = [&keep](const MenuElementPath& p) {
        for (MenuElement* element : p) {
            keep.emplace_back(element != nullptr ? element->getComponent() : nullptr);
        }
    };
    keepPath(after);
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        const MenuElementPath before = m_path;
        const size_t common = commonLength(before, after);
        // The current path is a prefix of the new one, so nothing has to leave.
        if (common == before.size()) {
            break;
        }
        keepPath(before);
        const MenuElementPath staying(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(common));
        unhold();
        hold(staying);
        // The innermost element leaves first. Going from A, B, C to A, D, the calls are C and B
        // out, then D in.
        for (size_t i = before.size(); i > common; --i) {
            if (before[i - 1] != nullptr) {
                before[i - 1]->menuSelectionChanged(false);
            }
        }
        // Still the same path, so no callback changed it and no further pass is needed.
        if (m_path == staying) {
            break;
        }
    }
    // Counted afresh, since the callbacks may have moved the stored path.
    const size_t common = commonLength(m_path, after);
    unhold();
    hold(after);
    for (size_t i = common; i < after.size(); ++i) {
        if (after[i] != nullptr) {
            after[i]->menuSelectionChanged(true);
        }
    }
    // Sent after the path is in place, and also when the new path equals the old one.
    ChangeEvent event(this);
    m_changeListeners.deliver([&](ChangeListener* l) { l->stateChanged(event); });
}

void MenuSelectionManager::clearSelectedPath() { setSelectedPath(MenuElementPath()); }

// Searches everything below the first path element, submenus that are not open included.
bool MenuSelectionManager::isComponentPartOfCurrentMenu(const Component& component)
{
    if (m_path.empty() || m_path.front() == nullptr) {
        return false;
    }
    // Depth first, without recursion; a depth bound keeps a cyclic element graph finite.
    constexpr size_t MAX_ELEMENTS = 100000;
    std::vector<MenuElement*> pending{m_path.front()};
    size_t visited = 0;
    while (!pending.empty() && visited++ < MAX_ELEMENTS) {
        MenuElement* element = pending.back();
        pending.pop_back();
        if (element->getComponent() == &component) {
            return true;
        }
        // Pushed last to first, so that the first sub-element is popped and searched first.
        for (uint32_t i = element->getSubElementCount(); i > 0; --i) {
            if (MenuElement* sub = element->getSubElement(i - 1)) {
                pending.push_back(sub);
            }
        }
    }
    return false;
}

Component* MenuSelectionManager::componentForPoint(const Component& source, const Point& point)
{
    if (m_path.empty() || Utilities::getNativePanel(source) == nullptr) {
        return nullptr;
    }
    const Point screen = Utilities::convertPointToScreen(point, source);
    // Goes from the innermost menu outwards, so a submenu lying over its parent menu is found
    // first.
    for (size_t i = m_path.size(); i > 0; --i) {
        MenuElement* element = m_path[i - 1];
        const uint32_t count = element != nullptr ? element->getSubElementCount() : 0;
        for (uint32_t j = 0; j < count; ++j) {
            MenuElement* sub = element->getSubElement(j);
            Component* component = sub != nullptr ? sub->getComponent() : nullptr;
            if (component == nullptr || Utilities::getNativePanel(*component) == nullptr) {
                continue;
            }
            const Point p = Utilities::convertPointFromScreen(screen, *component);
            // The right and bottom edges are outside: with a width of 100, x = 100 already belongs
            // to the neighbour.
            if (p.x >= 0 && p.x < component->getWidth() && p.y >= 0 && p.y < component->getHeight()) {
                return component;
            }
        }
    }
    return nullptr;
}

void MenuSelectionManager::processMouseEvent(MouseEvent& event)
{
    // The event's own component is the target, whether or not it is on the path.
    if (auto* element = dynamic_cast<MenuElement*>(event.getComponent())) {
        const util::Ref<MenuSelectionManager> keepSelf(this);
        element->processMouseEvent(event, m_path, *this);
    }
}

void MenuSelectionManager::processKeyEvent(KeyEvent& event)
{
    if (m_path.empty()) {
        return;
    }
    const util::Ref<MenuSelectionManager> keepSelf(this);
    // A copy, with its components kept: the elements change the path as they go.
    MenuElementPath path = m_path;
    std::vector<util::Ref<Component>> keep;
    for (MenuElement* element : path) {
        keep.emplace_back(element != nullptr ? element->getComponent() : nullptr);
    }
    MenuElement* menu = nullptr;
    // Finds the innermost popup on the path, the one that handles navigation.
    for (size_t i = path.size(); i > 0 && menu == nullptr; --i) {
        if (dynamic_cast<PopupMenu*>(path[i - 1]) != nullptr) {
            menu = path[i - 1];
        }
    }
    MenuElement* last = path.back();
    // When the popup itself is last, it gets the event only once, from the call below.
    if (last != nullptr && last != menu) {
        last->processKeyEvent(event, path, *this);
    }
    // Only a menu still on the path acts.
    if (menu != nullptr && !event.isConsumed() && std::find(m_path.begin(), m_path.end(), menu) != m_path.end()) {
        menu->processKeyEvent(event, path, *this);
    }
}

} // namespace ui
