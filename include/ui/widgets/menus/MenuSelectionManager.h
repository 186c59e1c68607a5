#pragma once

#include "ui/core/ChangeListener.h"
#include "ui/core/MenuRouter.h"
#include "ui/widgets/menus/MenuElement.h"
#include "util/ListenerList.h"
#include "util/ReferenceListener.h"

namespace ui {

// The panel's selected menu path: tells elements when they enter or leave it, and finds the
// menu component under the pointer for the event dispatcher. The path holds its elements
// weakly through their components: an element whose component dies leaves the path with the
// elements inside it, without any call. The native panel gives one to its global, where the
// event dispatcher reaches it as the panel's menu router. Main thread.
class MenuSelectionManager : public MenuRouter, private util::ReferenceListener {
public:
    MenuSelectionManager();
    ~MenuSelectionManager() override;

    void addChangeListener(ChangeListener* listener);
    void removeChangeListener(ChangeListener* listener);

    // Copy it before changing it.
    const MenuElementPath& getSelectedPath() const { return m_path; }
    // Elements that leave are told innermost first, then those that enter outermost first;
    // then every change listener hears of it, also when nothing changed.
    void setSelectedPath(const MenuElementPath& path);
    void clearSelectedPath() override;
    // Whether the selected path is not empty.
    bool isMenuOpen() const override { return !m_path.empty(); }

    // Whether the component shows an element of the open menu (searched from the outermost
    // element through the sub-elements). False when no menu is open.
    bool isComponentPartOfCurrentMenu(const Component& component) override;
    // The component of a sub-element under the point (in the source's coordinates), searched
    // from the innermost path element; null when none. Needs the source and the sub-element in
    // a native panel. Valid until the menu changes.
    Component* componentForPoint(const Component& source, const Point& point) override;

    // Hands the event to the element that is its component, if it is one.
    void processMouseEvent(MouseEvent& event);
    // The selected item (the last path element, when it is not a popup) hears of the key first,
    // then the innermost popup, which moves the selection, activates and closes.
    void processKeyEvent(KeyEvent& event) override;

private:
    struct Entry {
        MenuElement* element;
        Component* component;
    };

    void removeReferences(util::WeakRef* object) override;
    void hold(const MenuElementPath& path);
    void unhold();

    util::ListenerList<ChangeListener> m_changeListeners;
    MenuElementPath m_path;
    // The component of each path element, registered for its death.
    std::vector<Component*> m_components;
};

} // namespace ui
