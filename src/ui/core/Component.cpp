/*
 * Common behaviour of the widgets: bounds, size hints, looks, focus, place in the tree, painting
 * and events. A setter that affects layout calls revalidate, which marks the ancestors invalid and
 * queues the nearest validate root, and repaint, which reports the component's area. Both reach
 * the RepaintManager through the parent chain, so outside a tree nothing is queued. An installed
 * ComponentUi answers size questions and hit tests and does the painting. Events enter at
 * processEvent, which runs the listeners, then the component's own handler, and passes some events
 * on to the parent.
 */
#include "ui/core/Component.h"

#include <utility>

#include "ui/core/Border.h"
#include "ui/core/ComponentEvent.h"
#include "ui/core/ComponentUi.h"
#include "ui/core/Container.h"
#include "ui/core/EventDispatcher.h"
#include "ui/core/FocusEvent.h"
#include "ui/core/Global.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/KeyboardFocusManager.h"
#include "ui/core/LookAndFeel.h"
#include "ui/core/LookAndFeelRegistry.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/MouseWheelEvent.h"
#include "ui/core/PropertyChangeSupport.h"
#include "ui/core/RepaintManager.h"
#include "ui/core/ToolTipRegistry.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/FontCache.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/GraphicsState.h"
#include "util/Log.h"

// Sections: construction; listeners; geometry; size hints; appearance; flags and focus;
// tree, validation and painting; event processing.

namespace ui {

namespace {

// Needs a look and feel to be set before the first component is built, as the result is used
// without a null test. The constructor stores the colour, so a later change of look does not reach
// existing components by itself.
Color themeColor(unsigned index)
{
    return LookAndFeelRegistry::getInstance().getLookAndFeel()->getColor(index);
}

// The first of the component and its ancestors that is a validate root, or null.
Component* findValidateRoot(Component& component)
{
    // The walk starts at the component itself, so a validate root finds itself and not one further
    // up.
    for (Component* c = &component; c != nullptr; c = c->getParent()) {
        if (c->isValidateRoot()) {
            return c;
        }
    }
    return nullptr;
}

} // namespace

// --- construction ---

Component::Component(Container* parent)
    : m_parent(parent)
    , m_font(util::Ref<Font>::adopt(new Font("SansSerif", 0, 12)))
    , m_propertyChangeSupport(std::make_unique<PropertyChangeSupport>(this))
    , m_backgroundColor(themeColor(LOOK_AND_FEEL_COLOR_BACKGROUND))
    , m_foregroundColor(themeColor(LOOK_AND_FEEL_COLOR_FOREGROUND))
{
    // Tab moves focus forward and Shift+Tab back until setFocusTraversalKey replaces them.
    m_focusTraversalKeys[FOCUS_TRAVERSAL_DIRECTION_BACKWARD] = KeyStroke(KeyEvent::KEY_TAB, '\t', EVENT_MODIFIER_SHIFT);
    m_focusTraversalKeys[FOCUS_TRAVERSAL_DIRECTION_FORWARD] = KeyStroke(KeyEvent::KEY_TAB, '\t', 0);
}

// A widget uninstalls its delegate in its own destructor, while the whole widget exists; this
// one only catches delegates that a plain component carries.
Component::~Component()
{
    m_border.reset();
    // Runs uninstallUi while the font and the listener lists still exist; leaving the delegate to
    // member destruction would skip that call.
    setUi(nullptr);
    m_font.reset();
}

// --- listeners ---

void Component::addComponentListener(ComponentListener* listener) { m_componentListeners.addListener(listener); }
// Adding a listener does not touch m_eventMask: focus, key and mouse events are delivered only if
// their bit is set, whereas a wheel listener is enough by itself.
void Component::addFocusListener(FocusListener* listener) { m_focusListeners.addListener(listener); }
void Component::addKeyListener(KeyListener* listener) { m_keyListeners.addListener(listener); }
void Component::addMouseListener(MouseListener* listener) { m_mouseListeners.addListener(listener); }
void Component::addMouseMotionListener(MouseMotionListener* listener) { m_mouseMotionListeners.addListener(listener); }
void Component::addMouseWheelListener(MouseWheelListener* listener) { m_mouseWheelListeners.addListener(listener); }
void Component::removeComponentListener(ComponentListener* listener) { m_componentListeners.removeListener(listener); }
void Component::removeFocusListener(FocusListener* listener) { m_focusListeners.removeListener(listener); }
void Component::removeKeyListener(KeyListener* listener) { m_keyListeners.removeListener(listener); }
void Component::removeMouseListener(MouseListener* listener) { m_mouseListeners.removeListener(listener); }
void Component::removeMouseMotionListener(MouseMotionListener* listener)
{
    m_mouseMotionListeners.removeListener(listener);
}
void Component::removeMouseWheelListener(MouseWheelListener* listener)
{
    m_mouseWheelListeners.removeListener(listener);
}

void Component::addPropertyChangeListener(PropertyChangeListener* listener)
{
    m_propertyChangeSupport->addPropertyChangeListener(listener);
}

void Component::removePropertyChangeListener(PropertyChangeListener* listener)
{
    m_propertyChangeSupport->removePropertyChangeListener(listener);
}

void Component::firePropertyChange(const char* propertyName, Object* oldValue, Object* newValue)
{
    m_propertyChangeSupport->firePropertyChange(propertyName, oldValue, newValue);
}

KeyListener* Component::getKeyListener(uint32_t index) const { return m_keyListeners.getListener(index); }
uint32_t Component::getKeyListenerCount() const { return m_keyListeners.getListenerCount(); }
MouseListener* Component::getMouseListener(uint32_t index) const { return m_mouseListeners.getListener(index); }
uint32_t Component::getMouseListenerCount() const { return m_mouseListeners.getListenerCount(); }
MouseMotionListener* Component::getMouseMotionListener(uint32_t index) const
{
    return m_mouseMotionListeners.getListener(index);
}
uint32_t Component::getMouseMotionListenerCount() const { return m_mouseMotionListeners.getListenerCount(); }
// The wheel list is reported like the other three.
MouseWheelListener* Component::getMouseWheelListener(uint32_t index) const
{
    return m_mouseWheelListeners.getListener(index);
}
uint32_t Component::getMouseWheelListenerCount() const { return m_mouseWheelListeners.getListenerCount(); }

// --- geometry ---

bool Component::contains(const Point& point)
{
    // The delegate decides the shape and gets coordinates cut to whole numbers; the bounds are the
    // fallback.
    if (m_ui) {
        return m_ui->contains(*this, point.getX(), point.getY());
    }
    return m_bounds.contains(point);
}

bool Component::contains(int x, int y) { return contains(Point(x, y)); }

Rectangle Component::getBounds() const { return m_bounds; }
int32_t Component::getX() const { return m_bounds.getX(); }
int32_t Component::getY() const { return m_bounds.getY(); }
int32_t Component::getWidth() const { return m_bounds.getWidth(); }
int32_t Component::getHeight() const { return m_bounds.getHeight(); }
// Location and size come from the cutting getters, so a stored x of 10.7 is reported as 10 here
// but stays 10.7 in getBounds.
Point Component::getLocation() const { return Point(getX(), getY()); }
Dimension Component::getSize() const { return Dimension(getWidth(), getHeight()); }

Insets Component::getInsets() const
{
    if (!m_border) {
        return Insets(0, 0, 0, 0);
    }
    // The border takes a non-const component, so the cast is needed to ask it from a const method.
    return m_border->getBorderInsets(const_cast<Component&>(*this));
}

void Component::setBounds(const Rectangle& bounds)
{
    // Equal bounds end here, so a layout that sets the same place again causes no events, no new
    // layout and no drawing.
    if (bounds == m_bounds) {
        return;
    }
    // Both flags must be worked out before m_bounds is overwritten. A change of place and size
    // sends two events, the move first.
    const bool moved = bounds.x != m_bounds.x || bounds.y != m_bounds.y;
    const bool resized = bounds.width != m_bounds.width || bounds.height != m_bounds.height;
    // The place it leaves is drawn again too: a frame draws only what was reported.
    repaint();
    m_bounds = bounds;
    // A listener may take the component out of its tree; it lives until this call ends.
    const util::Ref<Component> keepAlive(this);
    if (moved) {
        ComponentEvent event(this, COMPONENT_EVENT_TYPE_MOVED);
        m_componentListeners.deliver([&](ComponentListener* l) { l->componentMoved(event); });
    }
    if (resized) {
        ComponentEvent event(this, COMPONENT_EVENT_TYPE_RESIZED);
        m_componentListeners.deliver([&](ComponentListener* l) { l->componentResized(event); });
    }
    // These come after the listeners, which may have set other bounds in the meantime; repaint
    // reads the size at this moment and so reports the latest one.
    revalidate();
    repaint();
}

void Component::setBounds(int x, int y, int width, int height) { setBounds(Rectangle(x, y, width, height)); }

void Component::setLocation(const Point& point)
{
    // The size is taken from m_bounds and not from the getters, so moving a component keeps a
    // fractional size and does not count as a resize.
    setBounds(Rectangle(point.x, point.y, m_bounds.width, m_bounds.height));
}

void Component::setLocation(int x, int y) { setLocation(Point(x, y)); }

void Component::setSize(const Dimension& size)
{
    setBounds(Rectangle(getX(), getY(), size.getWidth(), size.getHeight()));
}

void Component::setSize(int width, int height) { setSize(Dimension(width, height)); }

// --- size hints ---

Dimension Component::getPreferredSize() const
{
    if (m_preferredSizeSet) {
        return m_preferredSize;
    }
    // An explicitly set size wins, then the delegate is asked; a component with neither reports a
    // default Dimension.
    if (m_ui) {
        return m_ui->getPreferredSize(const_cast<Component&>(*this));
    }
    return Dimension();
}

Dimension Component::getMinimumSize() const
{
    if (m_minimumSizeSet) {
        return m_minimumSize;
    }
    // The delegate comes before the preferred size, so with a delegate installed setPreferredSize
    // alone does not change this hint; without one it does. The maximum works the same way.
    if (m_ui) {
        return m_ui->getMinimumSize(const_cast<Component&>(*this));
    }
    return getPreferredSize();
}

Dimension Component::getMaximumSize() const
{
    if (m_maximumSizeSet) {
        return m_maximumSize;
    }
    if (m_ui) {
        return m_ui->getMaximumSize(const_cast<Component&>(*this));
    }
    return getPreferredSize();
}

void Component::setPreferredSize(const Dimension& size)
{
    // The flag is tested as well as the value: the first explicit size must take effect even if it
    // equals what m_preferredSize happens to hold.
    if (m_preferredSizeSet && m_preferredSize == size) {
        return;
    }
    m_preferredSize = size;
    m_preferredSizeSet = true;
    revalidate();
    repaint();
}

void Component::setPreferredSize(int width, int height) { setPreferredSize(Dimension(width, height)); }

void Component::setMinimumSize(const Dimension& size)
{
    if (m_minimumSizeSet && m_minimumSize == size) {
        return;
    }
    m_minimumSize = size;
    m_minimumSizeSet = true;
    revalidate();
    repaint();
}

void Component::setMinimumSize(int width, int height) { setMinimumSize(Dimension(width, height)); }

void Component::setMaximumSize(const Dimension& size)
{
    if (m_maximumSizeSet && m_maximumSize == size) {
        return;
    }
    m_maximumSize = size;
    m_maximumSizeSet = true;
    revalidate();
    repaint();
}

void Component::setMaximumSize(int width, int height) { setMaximumSize(Dimension(width, height)); }

void Component::clearPreferredSize()
{
    if (!m_preferredSizeSet) {
        return;
    }
    // The stored size stays but no longer counts, so the delegate's answer applies again and a new
    // layout is needed.
    m_preferredSizeSet = false;
    revalidate();
    repaint();
}

// --- appearance ---

Color Component::getBackgroundColor() const { return m_backgroundColor; }
Color Component::getForegroundColor() const { return m_foregroundColor; }

void Component::setBackgroundColor(const Color& color)
{
    m_backgroundColor = color;
    repaint();
}

void Component::setForegroundColor(const Color& color)
{
    if (color == m_foregroundColor) {
        return;
    }
    m_foregroundColor = color;
    repaint();
}

Font* Component::getFont() const { return m_font.get(); }

// The new font is retained before anything can run, so a listener that reads the font (or
// replaces it again) always finds a live one; the old one is released last.
void Component::setFont(Font* font)
{
    if (font == m_font.get()) {
        return;
    }
    util::Ref<Font> old = std::move(m_font);
    m_font.reset(font);
    // A property listener could drop the last reference to the component; this one keeps it alive
    // until the method returns.
    const util::Ref<Component> keepAlive(this);
    revalidate();
    repaint();
    firePropertyChange("font", old.get(), font);
    old.reset();
}

FontMetrics Component::getFontMetrics(const Font& font) const
{
    // Outside a displayed tree there is no Graphics, so the measuring cache is used and text can
    // be measured before the component is shown.
    if (const Graphics* g = getGraphics()) {
        return g->getFontMetrics(font);
    }
    return FontCache::getMeasuringCache().getFontMetrics(font);
}

Border* Component::getBorder() const { return m_border.get(); }

void Component::setBorder(Border* border)
{
    // Compares pointers, so a border altered in place and set again triggers nothing.
    if (border == m_border.get()) {
        return;
    }
    m_border.reset(border);
    // A different border can have different insets, so a repaint alone would not be enough.
    revalidate();
    repaint();
}

ComponentUi* Component::getUi() const { return m_ui.get(); }

void Component::setUi(ComponentUi* ui)
{
    if (ui == m_ui.get()) {
        return;
    }
    // The old delegate leaves m_ui first and is held by the local until its uninstallUi has
    // returned, so it cannot be destroyed in the middle of its own call.
    if (util::Ref<ComponentUi> old = std::move(m_ui)) {
        old->uninstallUi(*this);
    }
    if (ui != nullptr) {
        // Stored before installUi runs, so code called from there already finds the delegate
        // through getUi.
        m_ui.reset(ui);
        ui->installUi(*this);
    }
}

void Component::updateUi() {}

// Never null, since setName turns null into an empty string. The pointer lasts until the name
// changes.
const char* Component::getName() const { return m_name.c_str(); }

void Component::setName(const char* name) { m_name = name != nullptr ? name : ""; }

// Null means that no tool tip text is set, which is not the same as an empty text.
const char* Component::getToolTipText() const { return m_toolTipText ? m_toolTipText->c_str() : nullptr; }

// The event is ignored here, so the text does not depend on where the pointer is.
const char* Component::getToolTipText(MouseEvent&) const { return getToolTipText(); }

void Component::setToolTipText(const char* text)
{
    if (text == nullptr) {
        m_toolTipText.reset();
    } else if (!m_toolTipText || *m_toolTipText != text) {
        // Reached for a changed text only, so a pointer from getToolTipText survives setting the
        // same text again. The new string is built before the old one is freed, so text may point
        // into the old one.
        m_toolTipText = std::make_unique<std::string>(text);
    }
}

ToolTip* Component::createToolTip()
{
    // The registered function chooses the tool tip class, so this code need not know it. Callers
    // must expect null while none is registered.
    const ToolTipRegistry::ToolTipMaker make = ToolTipRegistry::getToolTipMaker();
    return make != nullptr ? make(*this) : nullptr;
}

float Component::getAlignmentX() const { return m_alignmentX; }
float Component::getAlignmentY() const { return m_alignmentY; }

// --- flags and focus ---

bool Component::isEnabled() const { return m_enabled; }
bool Component::isFocusable() const { return m_focusable; }
bool Component::isOpaque() const { return m_opaque; }
bool Component::isValid() const { return m_valid; }
bool Component::isVisible() const { return m_visible; }
// A class that answers true stops invalidate from climbing past it and becomes the component that
// revalidate queues.
bool Component::isValidateRoot() const { return false; }

void Component::setEnabled(bool enabled)
{
    if (enabled != m_enabled) {
        m_enabled = enabled;
        repaint();
    }
}

void Component::setFocusable(bool focusable)
{
    if (focusable != m_focusable) {
        m_focusable = focusable;
        repaint();
    }
}

void Component::setOpaque(bool opaque)
{
    if (opaque != m_opaque) {
        m_opaque = opaque;
        repaint();
    }
}

void Component::setVisible(bool visible)
{
    if (visible != m_visible) {
        m_visible = visible;
        // Repaint does not look at the visible flag, so the area is also reported on hiding and
        // gets drawn without the component. The layout follows because managers such as BoxLayout
        // leave out hidden children.
        repaint();
        revalidate();
    }
}

// Bits add up: enabling one kind of event leaves those enabled earlier in place.
void Component::enableEvents(int32_t bits) { m_eventMask |= bits; }

KeyStroke Component::getFocusTraversalKey(FocusTraversalDirection direction) const
{
    // The direction indexes an array, and an enum can carry a value outside its names, so both
    // ends are tested.
    if (direction < 0 || direction >= FOCUS_TRAVERSAL_DIRECTION__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Component::getFocusTraversalKey: no direction " << direction << ".";
        return KeyStroke();
    }
    return m_focusTraversalKeys[direction];
}

void Component::setFocusTraversalKey(FocusTraversalDirection direction, const KeyStroke& key)
{
    if (direction < 0 || direction >= FOCUS_TRAVERSAL_DIRECTION__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Component::setFocusTraversalKey: no direction " << direction << ".";
        return;
    }
    m_focusTraversalKeys[direction] = key;
}

bool Component::hasFocus() const
{
    // Any missing link in the chain means no focus; a component without a parent already stops at
    // the first one.
    const Global* global = getGlobal();
    const EventDispatcher* dispatcher = global != nullptr ? global->getEventDispatcher() : nullptr;
    const KeyboardFocusManager* focus = dispatcher != nullptr ? dispatcher->getKeyboardFocusManager() : nullptr;
    return focus != nullptr && focus->getFocusOwner() == this;
}

bool Component::requestFocusInWindow()
{
    // Focus goes only to a component in a displayed tree that is focusable and has its own visible
    // flag set; the flags of its ancestors are not tested.
    if (!isDisplayable() || !isFocusable() || !isVisible()) {
        return false;
    }
    const Global* global = getGlobal();
    EventDispatcher* dispatcher = global != nullptr ? global->getEventDispatcher() : nullptr;
    KeyboardFocusManager* focus = dispatcher != nullptr ? dispatcher->getKeyboardFocusManager() : nullptr;
    if (focus == nullptr) {
        return false;
    }
    focus->setFocusOwner(this);
    return true;
}

void Component::scrollRectToVisible(const Rectangle& rect)
{
    // The rectangle goes up unchanged, and the request ends quietly at a component without a
    // parent.
    if (m_parent != nullptr) {
        m_parent->scrollRectToVisible(rect);
    }
}

// --- tree, validation and painting ---

Container* Component::getParent() const { return m_parent; }

// Found by asking upwards, so the answer is null for a detached subtree and callers have to test
// for it.
Global* Component::getGlobal() const { return m_parent != nullptr ? m_parent->getGlobal() : nullptr; }

Graphics* Component::getGraphics() const { return m_parent != nullptr ? m_parent->getGraphics() : nullptr; }

Graphics* Component::getGraphics() { return m_parent != nullptr ? m_parent->getGraphics() : nullptr; }

// Being displayable means that the parent chain leads to a Graphics; it says nothing about the
// visible flag.
bool Component::isDisplayable() const { return getGraphics() != nullptr; }

void Component::setParent(Container* parent)
{
    if (parent == m_parent) {
        return;
    }
    const util::Ref<Component> keepAlive(this);
    if (m_parent != nullptr && isDisplayable()) {
        // Must run before m_parent changes, because removeNotify reaches the tool tip registry and
        // the focus manager through the old parent.
        removeNotify();
    }
    m_parent = parent;
    if (parent != nullptr) {
        // Asked again with the new parent in place: moving from a displayed tree to a detached one
        // calls removeNotify alone.
        if (isDisplayable()) {
            addNotify();
        }
        parent->repaint();
    }
    repaint();
}

void Component::addNotify()
{
    if (const Global* global = getGlobal()) {
        if (ToolTipRegistry* toolTips = global->getToolTipRegistry()) {
            toolTips->registerComponent(*this);
        }
    }
    // The component may have been changed while detached, when no repaint manager could be
    // reached, so layout and drawing are requested now.
    revalidate();
    repaint();
}

void Component::removeNotify()
{
    if (const Global* global = getGlobal()) {
        if (ToolTipRegistry* toolTips = global->getToolTipRegistry()) {
            toolTips->unregisterComponent(*this);
        }
        EventDispatcher* dispatcher = global->getEventDispatcher();
        KeyboardFocusManager* focus = dispatcher != nullptr ? dispatcher->getKeyboardFocusManager() : nullptr;
        if (focus != nullptr && focus->getFocusOwner() == this) {
            // Otherwise the focus manager would go on naming a component that has left the tree.
            focus->setFocusOwner(nullptr);
        }
    }
}

RootPane* Component::getRootPane()
{
    // Reuses the const walk; the cast takes back only the const that was added for the call.
    return const_cast<RootPane*>(static_cast<const Component*>(this)->getRootPane());
}

const RootPane* Component::getRootPane() const
{
    for (const Component* c = this; c != nullptr; c = c->getParent()) {
        if (const RootPane* rootPane = c->asRootPane()) {
            return rootPane;
        }
    }
    return nullptr;
}

void Component::invalidate()
{
    m_valid = false;
    // A validate root is marked invalid itself but does not pass it on. For a label in a panel in
    // a validate root, all three become invalid and whatever contains the root stays as it was.
    if (m_parent != nullptr && !isValidateRoot()) {
        m_parent->invalidate();
    }
}

void Component::validate()
{
    // A component that is not displayable stays invalid, so its layout is still due when it joins
    // a displayed tree.
    if (!m_valid && isDisplayable()) {
        doLayout();
        // Set after doLayout on purpose: children resized by the layout call revalidate, which
        // marks this component invalid again. Setting the flag first would leave it invalid after
        // each such layout.
        m_valid = true;
    }
}

void Component::revalidate()
{
    invalidate();
    const Global* global = getGlobal();
    RepaintManager* repaints = global != nullptr ? global->getRepaintManager() : nullptr;
    if (repaints == nullptr) {
        return;
    }
    // The root is queued instead of this component, because a changed size hint can move siblings
    // and ancestors up to that point. Without a validate root above, the flags are set but nothing
    // is queued.
    if (Component* root = findValidateRoot(*this)) {
        repaints->addInvalidComponent(*root);
    }
}

void Component::repaint()
{
    const Global* global = getGlobal();
    if (RepaintManager* repaints = global != nullptr ? global->getRepaintManager() : nullptr) {
        // The region is in the component's own coordinates, with its top left corner at 0, 0.
        repaints->addDirtyRegion(*this, 0, 0, getWidth(), getHeight());
    }
}

void Component::paint(Graphics& g)
{
    if (!m_visible) {
        return;
    }
    // The state is put back after each step, so changes one step makes to the Graphics do not leak
    // into the next or to the caller. The order matters: children are painted last and lie over
    // the border.
    const GraphicsState state(g);
    paintComponent(g);
    state.restore(g);
    paintBorder(g);
    state.restore(g);
    paintChildren(g);
    state.restore(g);
}

void Component::doLayout() {}

void Component::paintBorder(Graphics& g)
{
    if (m_border) {
        m_border->paintBorder(*this, g, 0, 0, getWidth(), getHeight());
    }
}

void Component::paintChildren(Graphics&) {}

void Component::paintComponent(Graphics& g)
{
    if (m_ui) {
        // Without a delegate nothing is drawn here, not even the background.
        m_ui->update(g, *this);
    }
}

// --- event processing ---

void Component::processEvent(Event& event)
{
    // A listener may take the component (or its parent) out of the tree.
    const util::Ref<Component> keepAlive(this);
    if (auto* focus = dynamic_cast<FocusEvent*>(&event)) {
        // Focus events whose mask bit is not set are dropped; they are not offered to the parent.
        if ((m_eventMask & FOCUS_EVENT_MASK) != 0) {
            const bool lost = focus->getId() == FOCUS_EVENT_TYPE_LOST;
            m_focusListeners.deliver([&](FocusListener* l) { lost ? l->focusLost(*focus) : l->focusGained(*focus); });
            processFocusEvent(*focus);
        }
        return;
    }
    if (auto* key = dynamic_cast<KeyEvent*>(&event)) {
        if ((m_eventMask & KEY_EVENT_MASK) != 0) {
            const uint32_t id = key->getId();
            m_keyListeners.deliver([&](KeyListener* l) {
                // Any id other than typed and released counts as a press.
                if (id == KEY_EVENT_TYPE_TYPED) {
                    l->keyTyped(*key);
                } else if (id == KEY_EVENT_TYPE_RELEASED) {
                    l->keyReleased(*key);
                } else {
                    l->keyPressed(*key);
                }
            });
            // A listener that consumes the event keeps the component's own handling from running.
            // Key events do not go on to the parent.
            if (!key->isConsumed()) {
                processKeyEvent(*key);
            }
        }
        return;
    }
    if (auto* wheel = dynamic_cast<MouseWheelEvent*>(&event)) {
        // With neither the mask bit nor a listener the wheel event goes to the parent, so a
        // container further up can use it. Once taken here it goes no further, consumed or not.
        if ((m_eventMask & MOUSE_WHEEL_EVENT_MASK) == 0 && m_mouseWheelListeners.getListenerCount() == 0) {
            if (m_parent != nullptr) {
                const util::Ref<Container> keepParent(m_parent);
                m_parent->processEvent(event);
            }
            return;
        }
        m_mouseWheelListeners.deliver([&](MouseWheelListener* l) { l->mouseWheelMoved(*wheel); });
        if (!wheel->isConsumed()) {
            processMouseWheelEvent(*wheel);
        }
        return;
    }
    // Wheel events were dealt with above, so they cannot reach this part even if their class
    // derives from MouseEvent.
    auto* mouse = dynamic_cast<MouseEvent*>(&event);
    if (mouse == nullptr || (m_eventMask & MOUSE_EVENT_MASK) == 0) {
        return;
    }
    const uint32_t id = mouse->getId();
    if (id == MOUSE_EVENT_TYPE_DRAGGED || id == MOUSE_EVENT_TYPE_MOVED) {
        m_mouseMotionListeners.deliver([&](MouseMotionListener* l) {
            if (id == MOUSE_EVENT_TYPE_MOVED) {
                l->mouseMoved(*mouse);
            } else {
                l->mouseDragged(*mouse);
            }
        });
        // Moves and drags end here; unlike the button, enter and exit events below, they are not
        // passed to the parent.
        if (!mouse->isConsumed()) {
            processMouseMotionEvent(*mouse);
        }
        return;
    }
    m_mouseListeners.deliver([&](MouseListener* l) {
        switch (id) {
        case MOUSE_EVENT_TYPE_ENTERED: l->mouseEntered(*mouse); break;
        case MOUSE_EVENT_TYPE_EXITED: l->mouseExited(*mouse); break;
        case MOUSE_EVENT_TYPE_PRESSED: l->mousePressed(*mouse); break;
        case MOUSE_EVENT_TYPE_RELEASED: l->mouseReleased(*mouse); break;
        default: l->mouseClicked(*mouse); break;
        }
    });
    if (!mouse->isConsumed()) {
        processMouseEvent(*mouse);
    }
    // m_parent is read after the handlers, so a component they moved passes the event to its new
    // parent, and a detached one to nobody. The climb ends when the event is consumed or at an
    // ancestor whose mouse bit is not set.
    if (!mouse->isConsumed() && m_parent != nullptr) {
        const util::Ref<Container> keepParent(m_parent);
        m_parent->processEvent(event);
    }
}

// Focus gained or lost can change how the component looks, so it is drawn again; the handlers
// below do nothing until a derived class supplies them.
void Component::processFocusEvent(FocusEvent&) { repaint(); }
void Component::processKeyEvent(KeyEvent&) {}
void Component::processMouseEvent(MouseEvent&) {}
void Component::processMouseMotionEvent(MouseEvent&) {}
void Component::processMouseWheelEvent(MouseWheelEvent&) {}

} // namespace ui
