/*
 * Shows a column of items in the popup layer of a root pane and lets the keyboard and wheel work
 * it. show() places the popup and makes it the selected path of the menu selection manager; from
 * then on that path decides its life, since leaving it hides the popup. Keys reach it through the
 * manager and move the path from item to item. A popup that runs past the bottom of its parent is
 * scrolled by an offset, which doLayout() subtracts from the children's positions.
 */
#include "ui/widgets/menus/PopupMenu.h"

#include <algorithm>
#include <cctype>

#include "ui/core/BoxLayout.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/Global.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/MouseWheelEvent.h"
#include "ui/core/Utilities.h"
#include "ui/widgets/menus/MenuItem.h"
#include "ui/widgets/menus/MenuSelectionManager.h"
#include "ui/widgets/menus/PopupMenuEvent.h"
#include "ui/widgets/menus/PopupMenuUi.h"
#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/RootPane.h"
#include "ui/widgets/panes/Separator.h"
#include "ui/widgets/panes/SingleSelectionModel.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {
namespace {

constexpr int EDGE_SPACE = 5;
// Pixels scrolled per wheel unit.
constexpr int SCROLL_UNIT = 10;

// The popup's position in a root pane of the size, from the wanted point: inside the pane where
// it fits, shifted left at the right edge, above the point (or the invoker above it) when there
// is no room below; the top left corner when it is larger than the pane.
Point placeInside(Point at, const Dimension& popup, const Dimension& pane, double invokerTop, double invokerBottom)
{
    if (at.x + popup.width > pane.width) {
        at.x = pane.width - popup.width;
    }
    // Comes after the shift to the left, so a popup wider than the pane starts at 0 and is cut on
    // the right.
    at.x = std::max(at.x, 0.0);
    if (at.y + popup.height > pane.height) {
        // A point at or below the invoker's bottom means a drop-down, which flips to above the
        // invoker; otherwise it flips to above the point. In a pane 300 high, a popup 100 high
        // wanted at 260 under an invoker from 240 to 260 lands at 140. If there is no room above
        // either, it is set against the pane's bottom.
        const int bottom = at.y >= invokerBottom ? invokerTop : at.y;
        at.y = bottom - popup.height >= 0 ? bottom - popup.height : pane.height - popup.height;
    }
    at.y = std::max(at.y, 0.0);
    return Point(static_cast<int>(at.x), static_cast<int>(at.y));
}

} // namespace

PopupMenu::PopupMenu(const char* label) : m_selectionModel(util::Ref<SingleSelectionModel>::adopt(new SingleSelectionModel()))
{
    if (label != nullptr) {
        m_label = label;
    }
    setLayout(util::Ref<BoxLayout>::adopt(new BoxLayout(AXIS_Y, 0.0)).get());
    setBorder(util::Ref<EmptyBorder>::adopt(new EmptyBorder(EDGE_SPACE, 0, EDGE_SPACE, 0)).get());
    setUi(util::Ref<PopupMenuUi>::adopt(new PopupMenuUi()).get());
    // Asks for wheel events, on which scrolling depends.
    enableEvents(MOUSE_WHEEL_EVENT_MASK);
}

PopupMenu::~PopupMenu()
{
    m_invoker.reset();
    m_selectionModel.reset();
}

// Cuts the selected path just before this popup, so the popup and the elements after it are told
// to leave when it is taken out of its parent. While show() moves the popup to the layered pane,
// m_moving suppresses this.
void PopupMenu::removeNotify()
{
    const Global* global = getGlobal();
    auto* manager = global != nullptr ? dynamic_cast<MenuSelectionManager*>(global->getMenuRouter()) : nullptr;
    if (manager != nullptr && !m_moving) {
        const MenuElementPath& path = manager->getSelectedPath();
        const auto at = std::find(path.begin(), path.end(), static_cast<MenuElement*>(this));
        if (at != path.end()) {
            // The path callbacks can release both the popup and the manager, and the base class
            // call below still needs the popup.
            const util::Ref<PopupMenu> keep(this);
            const util::Ref<MenuSelectionManager> keepManager(manager);
            manager->setSelectedPath(MenuElementPath(path.begin(), at));
        }
    }
    Container::removeNotify();
}

// --- children ---

void PopupMenu::add(Component* component, uint32_t index, const void* constraints)
{
    // A child that is already here is let through even at the limit, since adding it again does
    // not raise the count.
    if (component != nullptr && component->getParent() != this && getComponentCount() >= MAX_ITEMS) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "PopupMenu::add: a popup menu holds at most " << MAX_ITEMS
                                          << " items; refused.";
        return;
    }
    Container::add(component, index, constraints);
}

MenuItem* PopupMenu::add(MenuItem* item)
{
    add(item, getComponentCount(), nullptr);
    // The parent shows whether the add was accepted; a refused item gives null.
    return item != nullptr && item->getParent() == this ? item : nullptr;
}

MenuItem* PopupMenu::add(const char* text)
{
    auto item = util::Ref<MenuItem>::adopt(new MenuItem(text));
    add(item.get(), getComponentCount(), nullptr);
    // A refused item is released with the local reference, so its pointer must not be returned.
    return item->getParent() == this ? item.get() : nullptr;
}

void PopupMenu::insert(Component* component, uint32_t index) { add(component, index, nullptr); }

void PopupMenu::addSeparator()
{
    auto separator = util::Ref<Separator>::adopt(new Separator(ORIENT_HORIZONTAL));
    separator->setForegroundColor(Color(0.88f, 0.88f, 0.88f, 1.0f));
    separator->setBackgroundColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    separator->setBorder(util::Ref<EmptyBorder>::adopt(new EmptyBorder(EDGE_SPACE, 0, EDGE_SPACE, 0)).get());
    // Goes through the same add() as items, so a separator also counts towards MAX_ITEMS.
    add(separator.get(), getComponentCount(), nullptr);
}

// Gives -1 for a component that is not a direct child; setSelected() passes that on to the model
// as the index.
int32_t PopupMenu::getComponentIndex(const Component* component) const
{
    for (uint32_t i = 0; i < getComponentCount(); ++i) {
        if (Container::getComponent(i) == component) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// --- properties ---

void PopupMenu::setInvoker(Component* invoker)
{
    if (invoker == m_invoker.get()) {
        return;
    }
    m_invoker.reset(invoker);
}

// True without an invoker, so such a popup never counts as stale. An invoker that has moved to
// another root pane counts as gone.
bool PopupMenu::isInvokerShowing() const
{
    if (!m_invoker) {
        return true;
    }
    const RootPane* rootPane = getRootPane();
    return m_invoker->isDisplayable() && m_invoker->getRootPane() == rootPane;
}

void PopupMenu::setLabel(const char* label)
{
    // Null equals only an unset label; an empty string is a label of its own.
    if (label == nullptr ? !m_label : (m_label && *m_label == label)) {
        return;
    }
    if (label != nullptr) {
        m_label = label;
    } else {
        m_label.reset();
    }
    revalidate();
    repaint();
}

void PopupMenu::setSelectionModel(SingleSelectionModel* model)
{
    m_selectionModel.reset(model);
}

void PopupMenu::setSelected(Component* component)
{
    if (m_selectionModel) {
        // A callback from the model may replace m_selectionModel, so the model is held for the
        // call.
        const util::Ref<SingleSelectionModel> keepModel = m_selectionModel;
        keepModel->setSelectedIndex(getComponentIndex(component));
    }
}

void PopupMenu::setBorderPainted(bool painted)
{
    if (painted == m_borderPainted) {
        return;
    }
    m_borderPainted = painted;
    repaint();
}

bool PopupMenu::isPopupTrigger(const MouseEvent& event) const { return event.isPopupTrigger(); }

// --- listeners ---

void PopupMenu::addPopupMenuListener(PopupMenuListener* listener) { m_popupMenuListeners.addListener(listener); }

void PopupMenu::removePopupMenuListener(PopupMenuListener* listener)
{
    m_popupMenuListeners.removeListener(listener);
}

void PopupMenu::firePopupMenuCanceled()
{
    PopupMenuEvent event(this);
    m_popupMenuListeners.deliver([&](PopupMenuListener* l) { l->popupMenuCanceled(event); });
}

void PopupMenu::firePopupMenuWillBecomeInvisible()
{
    PopupMenuEvent event(this);
    m_popupMenuListeners.deliver([&](PopupMenuListener* l) { l->popupMenuWillBecomeInvisible(event); });
}

void PopupMenu::firePopupMenuWillBecomeVisible()
{
    PopupMenuEvent event(this);
    m_popupMenuListeners.deliver([&](PopupMenuListener* l) { l->popupMenuWillBecomeVisible(event); });
}

// --- showing ---

void PopupMenu::show(Component* invoker, int x, int y, bool)
{
    RootPane* rootPane = invoker != nullptr ? invoker->getRootPane() : nullptr;
    LayeredPane* layers = rootPane != nullptr ? rootPane->getLayeredPane() : nullptr;
    if (layers == nullptr) {
        return;
    }
    // Walks up from the invoker, so an item inside this popup is refused as well as the popup
    // itself.
    for (const Component* c = invoker; c != nullptr; c = c->getParent()) {
        if (c == this) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "PopupMenu::show: the popup cannot be its own invoker.";
            return;
        }
    }
    // Taking the popup out of its old parent and running the callbacks below can release any of
    // these three.
    const util::Ref<PopupMenu> keep(this);
    const util::Ref<Component> keepInvoker(invoker);
    const util::Ref<RootPane> keepRootPane(rootPane);
    Point at = Utilities::convertPoint(*invoker, Point(x, y), *rootPane);
    at = Point(static_cast<int>(at.x), static_cast<int>(at.y));
    // The invoker's top edge in the pane, needed if the popup has to flip above it.
    const Point invokerAt = Utilities::convertPoint(*invoker, Point(0, 0), *rootPane);
    // Moving an open popup is not closing it.
    m_moving = true;
    if (Container* parent = getParent()) {
        parent->remove(this);
    }
    const int32_t layer = LayeredPane::POPUP_LAYER;
    layers->add(this, 0, &layer);
    m_moving = false;
    setInvoker(invoker);
    // A popup shown again starts at its first item, wherever it was scrolled before.
    m_scrollOffset = 0;
    setLocation(placeInside(at, getPreferredSize(), rootPane->getSize(), invokerAt.y,
        invokerAt.y + invoker->getHeight()));
    setVisible(true);
    const Global* global = getGlobal();
    if (auto* manager = global != nullptr ? dynamic_cast<MenuSelectionManager*>(global->getMenuRouter()) : nullptr) {
        const util::Ref<MenuSelectionManager> keepManager(manager);
        // A path of just this popup makes any other open menu leave and close. If the old path was
        // this popup and one of its items, only the item is told to leave.
        manager->setSelectedPath(MenuElementPath{this});
    }
}

void PopupMenu::setVisible(bool visible)
{
    // Returning early on an unchanged state means the listeners hear of each change once, even
    // when hiding is asked for again from a callback.
    if (visible == isVisible()) {
        return;
    }
    const util::Ref<PopupMenu> keep(this);
    if (visible) {
        // The listeners are told before the state changes, so they still see the old visibility.
        firePopupMenuWillBecomeVisible();
    } else {
        firePopupMenuWillBecomeInvisible();
    }
    Container::setVisible(visible);
}

// --- scrolling ---

void PopupMenu::doLayout()
{
    // The base layout must run first: it puts the children at their unscrolled places, so the
    // offset is subtracted once and does not add up over repeated layouts.
    Container::doLayout();
    const Container* parent = getParent();
    // The part of the popup below the parent's bottom edge: at y 50 with height 400 in a parent
    // 300 high it is 150.
    const int overflow = parent != nullptr ? getY() + getHeight() - parent->getHeight() : 0;
    // Clamped again here, because the popup or its parent may have changed size since the offset
    // was set.
    m_scrollOffset = std::clamp(m_scrollOffset, 0, std::max(overflow, 0));
    if (m_scrollOffset == 0) {
        return;
    }
    for (uint32_t i = 0; i < getComponentCount(); ++i) {
        Component* child = Container::getComponent(i);
        child->setLocation(child->getX(), child->getY() - m_scrollOffset);
    }
}

void PopupMenu::processMouseWheelEvent(MouseWheelEvent& event)
{
    const Container* parent = getParent();
    const int overflow = parent != nullptr ? getY() + getHeight() - parent->getHeight() : 0;
    // Nothing is hidden, so the event gets the base class's normal handling.
    if (overflow <= 0) {
        Container::processMouseWheelEvent(event);
        return;
    }
    // Computed in 64 bits so that a large unit count cannot overflow. From offset 140 with an
    // overflow of 150, three units ask for 170 and get 150.
    const int64_t wanted = int64_t{m_scrollOffset} + int64_t{event.getUnitsToScroll()} * SCROLL_UNIT;
    const int offset = static_cast<int>(std::clamp<int64_t>(wanted, 0, overflow));
    // Consumed even at the end of the range, where the offset does not change.
    event.consume();
    if (offset != m_scrollOffset) {
        m_scrollOffset = offset;
        // Invalidating and validating runs doLayout() right away, which moves the children to the
        // new offset.
        invalidate();
        validate();
        repaint();
    }
}

// --- the menu element ---

MenuElement* PopupMenu::getSubElement(uint32_t index)
{
    // The index counts only children that are menu elements. With an item, a plain component and
    // another item, index 1 is the third child.
    uint32_t seen = 0;
    for (uint32_t i = 0; i < getComponentCount(); ++i) {
        if (auto* element = dynamic_cast<MenuElement*>(Container::getComponent(i))) {
            if (seen++ == index) {
                return element;
            }
        }
    }
    return nullptr;
}

// Must count by the same test as getSubElement(), or callers looping up to this count would get
// nulls or miss elements.
uint32_t PopupMenu::getSubElementCount()
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < getComponentCount(); ++i) {
        if (dynamic_cast<MenuElement*>(Container::getComponent(i)) != nullptr) {
            ++count;
        }
    }
    return count;
}

// Joining the path does nothing here, as show() has already made the popup visible. Leaving it
// hides the popup, which is how Escape and a cleared path close it.
void PopupMenu::menuSelectionChanged(bool included)
{
    if (!included) {
        setVisible(false);
    }
}

// --- keys ---

namespace {

// These are the keys that processKeyEvent() acts on when pressed. Keep the two lists equal, or the
// release of a handled key would go on unconsumed.
bool isNavigationKey(int32_t keyCode)
{
    return keyCode == KeyEvent::KEY_UP || keyCode == KeyEvent::KEY_DOWN || keyCode == KeyEvent::KEY_RETURN
        || keyCode == KeyEvent::KEY_SPACE || keyCode == KeyEvent::KEY_ESCAPE;
}

bool isChoosable(const MenuItem& item) { return item.isEnabled() && item.isVisible(); }

// The first character of the item's text that is not a space, folded to lower case; 0 for none.
char firstLetter(const MenuItem& item)
{
    const char* text = item.getText();
    // Text of nothing but spaces runs to the terminating zero and so yields 0; "  Open" yields
    // 'o'.
    while (text != nullptr && *text == ' ') {
        ++text;
    }
    // The cast to unsigned char is required, since tolower() is undefined for negative values
    // other than EOF.
    return text != nullptr ? static_cast<char>(std::tolower(static_cast<unsigned char>(*text))) : '\0';
}

} // namespace

// Keeps the order of the children; processKeyEvent() steps through this list by index.
std::vector<MenuItem*> PopupMenu::choosableItems() const
{
    std::vector<MenuItem*> items;
    for (uint32_t i = 0; i < getComponentCount(); ++i) {
        if (auto* item = dynamic_cast<MenuItem*>(Container::getComponent(i)); item != nullptr && isChoosable(*item)) {
            items.push_back(item);
        }
    }
    return items;
}

void PopupMenu::selectItem(MenuItem* item, MenuSelectionManager& manager)
{
    // A copy, cut after this popup and given the new item: popup, A, submenu becomes popup, B,
    // which also closes the submenu. If this popup is no longer on the path, nothing is selected.
    MenuElementPath path = manager.getSelectedPath();
    const auto at = std::find(path.begin(), path.end(), static_cast<MenuElement*>(this));
    if (at == path.end()) {
        return;
    }
    path.erase(at + 1, path.end());
    path.push_back(item);
    manager.setSelectedPath(path);
    // The callbacks have run by now, so the caller must hold a reference to the item.
    scrollToShow(*item);
}

void PopupMenu::scrollToShow(const Component& child)
{
    const Container* parent = getParent();
    const int overflow = parent != nullptr ? getY() + getHeight() - parent->getHeight() : 0;
    // A null parent gives an overflow of 0 and returns here, so the parent can be used below.
    if (overflow <= 0 || child.getParent() != this) {
        return;
    }
    // The height of the popup that is visible inside the parent. The child's y already includes
    // the current offset, so the corrections are relative: with 250 shown, a child at 260 of
    // height 20 adds 30, and a child at -15 takes 15 off.
    const int shownHeight = parent->getHeight() - getY();
    int offset = m_scrollOffset;
    if (child.getY() < 0) {
        offset += child.getY();
    } else if (child.getY() + child.getHeight() > shownHeight) {
        offset += child.getY() + child.getHeight() - shownHeight;
    }
    offset = std::clamp(offset, 0, overflow);
    if (offset != m_scrollOffset) {
        m_scrollOffset = offset;
        invalidate();
        validate();
        repaint();
    }
}

// Up and Down move the selection through the enabled items, round at the ends; Enter and Space
// activate the selected item; a typed letter selects the next item whose text starts with it,
// and activates it when it is the only one; Escape closes this popup and what it opened. The
// keys acted on are consumed, their releases too.
void PopupMenu::processKeyEvent(KeyEvent& event, MenuElementPath&, MenuSelectionManager& manager)
{
    const util::Ref<PopupMenu> keep(this);
    const util::Ref<MenuSelectionManager> keepManager(&manager);
    // This is the manager's live path and the iterator points into it. Setting the path makes the
    // iterator stale, so no branch uses it after such a call.
    const MenuElementPath& path = manager.getSelectedPath();
    const auto at = std::find(path.begin(), path.end(), static_cast<MenuElement*>(this));
    if (at == path.end()) {
        return;
    }
    const uint32_t id = event.getId();
    const int32_t keyCode = event.getKeyCode();
    if (id == KEY_EVENT_TYPE_RELEASED) {
        if (isNavigationKey(keyCode)) {
            event.consume();
        }
        return;
    }
    // A popup whose invoker has left the panel is stale: the first key closes it.
    if (!isInvokerShowing()) {
        // Only a press closes the popup; other events on a stale popup are left unconsumed.
        if (id == KEY_EVENT_TYPE_PRESSED) {
            manager.clearSelectedPath();
            event.consume();
        }
        return;
    }
    const std::vector<MenuItem*> items = choosableItems();
    // Selecting or activating can remove items from the popup, and these references keep them
    // alive until the method ends.
    const std::vector<util::Ref<MenuItem>> keepItems(items.begin(), items.end());
    const auto n = static_cast<long>(items.size());
    // The selected item: the element after this popup on the path, when it is one of its items.
    long selected = -1;
    if (at + 1 != path.end()) {
        // An element that is not a menu item casts to null, which is not in the list, so nothing
        // counts as selected.
        const auto found = std::find(items.begin(), items.end(), dynamic_cast<MenuItem*>(*(at + 1)));
        selected = found != items.end() ? found - items.begin() : -1;
    }
    if (id == KEY_EVENT_TYPE_PRESSED) {
        switch (keyCode) {
        case KeyEvent::KEY_DOWN:
        case KeyEvent::KEY_UP: {
            event.consume();
            if (n == 0) {
                return;
            }
            const long step = keyCode == KeyEvent::KEY_DOWN ? 1 : -1;
            // With nothing selected, Down starts from -1 and reaches the first item, while Up
            // starts from n and reaches the last.
            const long from = selected >= 0 ? selected : (step > 0 ? -1 : n);
            // The remainder of a negative number is negative in C++, hence the second step. With
            // four items, Up from 0 gives -1, then 3.
            selectItem(items[static_cast<size_t>(((from + step) % n + n) % n)], manager);
            return;
        }
        case KeyEvent::KEY_RETURN:
        case KeyEvent::KEY_SPACE:
            event.consume();
            // With no item selected the key is still consumed but activates nothing.
            if (selected >= 0) {
                items[static_cast<size_t>(selected)]->activate(manager);
            }
            return;
        case KeyEvent::KEY_ESCAPE:
            event.consume();
            // Keeps what comes before this popup: Escape in the inner popup of outer, item, inner
            // leaves outer, item.
            manager.setSelectedPath(MenuElementPath(path.begin(), at));
            return;
        default:
            return;
        }
    }
    if (id != KEY_EVENT_TYPE_TYPED) {
        return;
    }
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(event.getKeyChar())));
    // Leaves out control characters, Space, which the press has already handled, and 127.
    if (static_cast<unsigned char>(letter) <= ' ' || letter == 127) {
        return;
    }
    long first = -1;
    long matches = 0;
    // Starts after the selected item and comes to it last: with three items and 1 selected, the
    // order is 2, 0, 1. With no items the loop does not run, so there is no division by zero.
    for (long k = 1; k <= n; ++k) {
        const long i = (selected + k) % n;
        if (firstLetter(*items[static_cast<size_t>(i)]) == letter) {
            // The first match is the one to select; counting goes on to learn whether it is the
            // only one.
            first = first < 0 ? i : first;
            ++matches;
        }
    }
    // A letter that matches no item stays unconsumed.
    if (first < 0) {
        return;
    }
    event.consume();
    MenuItem* item = items[static_cast<size_t>(first)];
    selectItem(item, manager);
    // A selection callback may have taken the item out of the popup, and then it must not be
    // activated. With several matches, typing the letter again moves on to the next.
    if (matches == 1 && item->getParent() == this) {
        item->activate(manager);
    }
}

// A mouse event on the popup itself, such as on its border, leaves the path as it is, so the menu
// stays open.
void PopupMenu::processMouseEvent(MouseEvent&, MenuElementPath&, MenuSelectionManager&) {}

} // namespace ui
