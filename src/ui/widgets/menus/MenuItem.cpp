/*
 * Makes a button act as an entry of a menu. The component hooks at the end offer key and mouse
 * events to the menu selection manager first and fall back to the button's handling if the event
 * stays unconsumed. The overloads that take a path and a manager do the menu's part: entering and
 * leaving edit the manager's selected path, pressing arms the button model, and releasing runs
 * activate, which fires the action and then decides whether the menu closes. Key events are copied
 * into menu events for the item's own listeners.
 */
#include "ui/widgets/menus/MenuItem.h"

#include <algorithm>
#include <memory>

#include "ui/core/Global.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MouseEvent.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/menus/MenuDragMouseEvent.h"
#include "ui/widgets/menus/MenuItemUi.h"
#include "ui/widgets/menus/MenuKeyEvent.h"
#include "ui/widgets/menus/MenuSelectionManager.h"
#include "ui/widgets/menus/PopupMenu.h"
#include "ui/widgets/panes/SingleSelectionModel.h"
#include "util/Ref.h"

namespace ui {
namespace {

// The key code in a new item's accelerator until setAccelerator replaces it.
constexpr int32_t NO_KEY = 255;

// Null when the component has no Global, or when its menu router is not a MenuSelectionManager;
// callers must check.
MenuSelectionManager* managerOf(const Component& component)
{
    const Global* global = component.getGlobal();
    return global != nullptr ? dynamic_cast<MenuSelectionManager*>(global->getMenuRouter()) : nullptr;
}

bool holds(const MenuElementPath& path, const MenuElement* element)
{
    return std::find(path.begin(), path.end(), element) != path.end();
}

} // namespace

MenuItem::MenuItem(const char* text, Icon* icon) : AbstractButton(nullptr), m_accelerator(NO_KEY, 0, 0)
{
    setUi(util::Ref<MenuItemUi>::adopt(new MenuItemUi()).get());
    setText(text);
    setIcon(icon);
}

MenuItem::~MenuItem() = default;

// Takes the item off the selected path before it leaves its parent, along with whatever follows
// it: [popup, item, submenu] becomes [popup].
void MenuItem::removeNotify()
{
    if (MenuSelectionManager* manager = managerOf(*this)) {
        const MenuElementPath& path = manager->getSelectedPath();
        const auto at = std::find(path.begin(), path.end(), static_cast<MenuElement*>(this));
        if (at != path.end()) {
            const util::Ref<MenuItem> keepSelf(this);
            const util::Ref<MenuSelectionManager> keepManager(manager);
            // The shortened path is built as a new object first, because path and at refer to the
            // manager's own path, which this call replaces.
            manager->setSelectedPath(MenuElementPath(path.begin(), at));
        }
    }
    AbstractButton::removeNotify();
}

void MenuItem::setAccelerator(const KeyStroke& accelerator)
{
    if (accelerator == m_accelerator) {
        return;
    }
    m_accelerator = accelerator;
    repaint();
}

void MenuItem::addMenuKeyListener(MenuKeyListener* listener) { m_menuKeyListeners.addListener(listener); }
void MenuItem::removeMenuKeyListener(MenuKeyListener* listener) { m_menuKeyListeners.removeListener(listener); }

void MenuItem::addMenuDragMouseListener(MenuDragMouseListener* listener)
{
    m_menuDragMouseListeners.addListener(listener);
}

void MenuItem::removeMenuDragMouseListener(MenuDragMouseListener* listener)
{
    m_menuDragMouseListeners.removeListener(listener);
}

// A plain item is a leaf of the menu tree, so there is nothing below it to select.
MenuElement* MenuItem::getSubElement(uint32_t) { return nullptr; }

uint32_t MenuItem::getSubElementCount() { return 0; }

// Brings the button model and the parent popup in line with the path. Arming matters beyond looks:
// activate fires the action just for an armed model.
void MenuItem::menuSelectionChanged(bool included)
{
    const util::Ref<MenuItem> keepSelf(this);
    if (ButtonModel* model = getModel()) {
        const util::Ref<ButtonModel> keepModel(model);
        model->setArmed(included);
    }
    auto* popup = dynamic_cast<PopupMenu*>(getParent());
    if (popup == nullptr) {
        return;
    }
    if (included) {
        popup->setSelected(this);
    } else if (SingleSelectionModel* selection = popup->getSelectionModel()) {
        selection->clearSelection();
    }
}

// --- the menu protocol ---

void MenuItem::processKeyEvent(KeyEvent& event, MenuElementPath& path, MenuSelectionManager& manager)
{
    const uint32_t id = event.getId();
    if (id != KEY_EVENT_TYPE_PRESSED && id != KEY_EVENT_TYPE_RELEASED && id != KEY_EVENT_TYPE_TYPED) {
        return;
    }
    // The listeners get a copy of the event, so a consumed mark on it has to be carried back to
    // the original by hand.
    const std::unique_ptr<MenuKeyEvent> menuEvent(createMenuKeyEvent(event, path, &manager));
    processMenuKeyEvent(*menuEvent);
    // A listener that took the key keeps it from the menu.
    if (menuEvent->isConsumed()) {
        event.consume();
    }
}

void MenuItem::processMouseEvent(MouseEvent& event, MenuElementPath&, MenuSelectionManager& manager)
{
    // The path changes and the action below can run code that drops the item, its manager or its
    // model, so all three are held to the end.
    const util::Ref<MenuItem> keepSelf(this);
    const util::Ref<MenuSelectionManager> keepManager(&manager);
    ButtonModel* model = getModel();
    const util::Ref<ButtonModel> keepModel(model);
    // A menu whose invoker has left the panel is stale: the first event on it closes it.
    if (auto* popup = dynamic_cast<PopupMenu*>(getParent()); popup != nullptr && !popup->isInvokerShowing()) {
        manager.clearSelectedPath();
        event.consume();
        return;
    }
    switch (event.getId()) {
    case MOUSE_EVENT_TYPE_ENTERED: {
        if (model != nullptr && isRolloverEnabled()) {
            model->setRollover(true);
        }
        MenuElementPath path = manager.getSelectedPath();
        // Extends the path by this item: [popup] becomes [popup, item].
        path.push_back(this);
        manager.setSelectedPath(path);
        break;
    }
    case MOUSE_EVENT_TYPE_EXITED: {
        if (model != nullptr && isRolloverEnabled()) {
            model->setRollover(false);
        }
        // Only the item itself leaves: an item that is no longer last (a menu opened from its
        // action) takes no other element off the path.
        MenuElementPath path = manager.getSelectedPath();
        if (!path.empty() && path.back() == this) {
            path.pop_back();
            manager.setSelectedPath(path);
        }
        break;
    }
    case MOUSE_EVENT_TYPE_PRESSED:
        if (model != nullptr) {
            // A release fires the action just when the model is armed, so a press arms it even if
            // the path did not.
            model->setArmed(true);
        }
        break;
    case MOUSE_EVENT_TYPE_RELEASED:
        activate(manager);
        break;
    default:
        // Other events, such as moves, skip the consume below and stay open to the button's own
        // handling.
        return;
    }
    event.consume();
}

// Clicks the model if it is armed, then closes the menu unless the action has put a different one
// in its place.
void MenuItem::activate(MenuSelectionManager& manager)
{
    const util::Ref<MenuItem> keepSelf(this);
    const util::Ref<MenuSelectionManager> keepManager(&manager);
    ButtonModel* model = getModel();
    const util::Ref<ButtonModel> keepModel(model);
    // Pressed and armed together make stateChanged fire the action, once. A menu that the
    // action opens in place of this one stays open.
    const MenuElementPath before = manager.getSelectedPath();
    if (model != nullptr) {
        if (model->isArmed()) {
            model->setPressed(true);
            model->setPressed(false);
        }
        // Disarmed after the click, because the model must stay armed through both pressed changes
        // for the action to fire.
        model->setArmed(false);
    }
    const MenuElementPath& after = manager.getSelectedPath();
    // Closes if the path is unchanged, still holds this item or still holds the menu it began
    // with. Example: before is [A, item]; if the action leaves [A], the menu closes, but if it
    // opens [B], B stays. before has to be a copy for this, as the action may change the manager's
    // path.
    if (after == before || holds(after, this) || (!before.empty() && holds(after, before.front()))) {
        manager.clearSelectedPath();
    }
}

// Hands the event to the listener method that fits its id. The listeners receive this same object,
// which is how processKeyEvent sees afterwards that one of them consumed it.
void MenuItem::processMenuKeyEvent(MenuKeyEvent& event)
{
    switch (event.getId()) {
    case KEY_EVENT_TYPE_PRESSED:
        fireMenuKeyPressed(event);
        break;
    case KEY_EVENT_TYPE_RELEASED:
        fireMenuKeyReleased(event);
        break;
    case KEY_EVENT_TYPE_TYPED:
        fireMenuKeyTyped(event);
        break;
    default:
        break;
    }
}

// Sorts drag events by id in the same way; a press or a plain move reaches no listener.
void MenuItem::processMenuDragMouseEvent(MenuDragMouseEvent& event)
{
    switch (event.getId()) {
    case MOUSE_EVENT_TYPE_DRAGGED:
        fireMenuDragMouseDragged(event);
        break;
    case MOUSE_EVENT_TYPE_ENTERED:
        fireMenuDragMouseEntered(event);
        break;
    case MOUSE_EVENT_TYPE_EXITED:
        fireMenuDragMouseExited(event);
        break;
    case MOUSE_EVENT_TYPE_RELEASED:
        fireMenuDragMouseReleased(event);
        break;
    default:
        break;
    }
}

void MenuItem::fireMenuKeyPressed(MenuKeyEvent& event)
{
    m_menuKeyListeners.deliver([&](MenuKeyListener* l) { l->menuKeyPressed(event); });
}

void MenuItem::fireMenuKeyReleased(MenuKeyEvent& event)
{
    m_menuKeyListeners.deliver([&](MenuKeyListener* l) { l->menuKeyReleased(event); });
}

void MenuItem::fireMenuKeyTyped(MenuKeyEvent& event)
{
    m_menuKeyListeners.deliver([&](MenuKeyListener* l) { l->menuKeyTyped(event); });
}

void MenuItem::fireMenuDragMouseDragged(MenuDragMouseEvent& event)
{
    m_menuDragMouseListeners.deliver([&](MenuDragMouseListener* l) { l->menuDragMouseDragged(event); });
}

void MenuItem::fireMenuDragMouseEntered(MenuDragMouseEvent& event)
{
    m_menuDragMouseListeners.deliver([&](MenuDragMouseListener* l) { l->menuDragMouseEntered(event); });
}

void MenuItem::fireMenuDragMouseExited(MenuDragMouseEvent& event)
{
    m_menuDragMouseListeners.deliver([&](MenuDragMouseListener* l) { l->menuDragMouseExited(event); });
}

void MenuItem::fireMenuDragMouseReleased(MenuDragMouseEvent& event)
{
    m_menuDragMouseListeners.deliver([&](MenuDragMouseListener* l) { l->menuDragMouseReleased(event); });
}

// Returns a new event that the caller owns; processKeyEvent puts it in a unique_ptr. Its source is
// the component of the original event, which need not be this item.
MenuKeyEvent* MenuItem::createMenuKeyEvent(
    const KeyEvent& event, const MenuElementPath& path, MenuSelectionManager* manager)
{
    return new MenuKeyEvent(event.getComponent(), event.getId(), event.getWhen(), event.getModifiers(),
        event.getKeyCode(), event.getKeyChar(), path, manager);
}

// The caller owns the new event. The position is copied as it is, without conversion to this
// item's coordinates.
MenuDragMouseEvent* MenuItem::createMenuDragMouseEvent(
    const MouseEvent& event, const MenuElementPath& path, MenuSelectionManager* manager)
{
    return new MenuDragMouseEvent(event.getComponent(), event.getId(), event.getWhen(), event.getModifiers(),
        event.getX(), event.getY(), event.getClickCount(), event.isPopupTrigger(), path, manager);
}

// --- component hooks ---

void MenuItem::processKeyEvent(KeyEvent& event)
{
    // An item without a manager goes straight to the button's key handling.
    if (MenuSelectionManager* manager = managerOf(*this)) {
        const util::Ref<MenuSelectionManager> keepManager(manager);
        manager->processKeyEvent(event);
    }
    if (!event.isConsumed()) {
        AbstractButton::processKeyEvent(event);
    }
}

void MenuItem::processMouseEvent(MouseEvent& event)
{
    if (MenuSelectionManager* manager = managerOf(*this)) {
        const util::Ref<MenuSelectionManager> keepManager(manager);
        manager->processMouseEvent(event);
    }
    // The protocol overload consumes enter, exit, press and release, so when the manager has
    // routed one of these to an item, the button code does not handle it a second time.
    if (!event.isConsumed()) {
        AbstractButton::processMouseEvent(event);
    }
}

} // namespace ui
