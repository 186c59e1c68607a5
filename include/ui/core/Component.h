#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/base/Dimension.h"
#include "ui/base/Insets.h"
#include "ui/base/Object.h"
#include "ui/base/Point.h"
#include "ui/base/Rectangle.h"
#include "ui/core/ComponentListener.h"
#include "ui/core/FocusListener.h"
#include "ui/core/FocusTraversalDirection.h"
#include "ui/core/KeyListener.h"
#include "ui/core/KeyStroke.h"
#include "ui/core/MouseListener.h"
#include "ui/core/MouseMotionListener.h"
#include "ui/core/MouseWheelListener.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/FontMetrics.h"
#include "util/ListenerList.h"
#include "util/Ref.h"

namespace ui {

class Border;
class ComponentUi;
class Container;
class Event;
class Font;
class FocusEvent;
class Global;
class Graphics;
class KeyEvent;
class MouseEvent;
class MouseWheelEvent;
class PropertyChangeListener;
class PropertyChangeSupport;
class RootPane;
class ToolTip;

// Bits of the event mask that enable the branches of processEvent.
enum EventMask : int32_t {
    FOCUS_EVENT_MASK = 0x10,
    KEY_EVENT_MASK = 0x20,
    // Mouse and mouse-motion events.
    MOUSE_EVENT_MASK = 0x40,
    MOUSE_WHEEL_EVENT_MASK = 0x80,
};

// The base of every element of the component tree: bounds and size hints, colours, font,
// border, look delegate, listeners and flags; sizing through the delegate, invalidation and
// repaints through the panel's services, painting in a fixed order, and event delivery.
//
// Sections: construction; listeners; geometry; size hints; appearance; flags and focus;
// tree, validation and painting; hooks.
//
// Main thread only. A component outside a displayable tree has no graphics and no global:
// its repaints and revalidations are dropped and it never becomes valid.
class Component : public Object {
    // They deliver the events they build through processEvent.
    friend class EventDispatcher;
    friend class KeyboardFocusManager;

public:
    // Every creator passes null: the container sets the parent when the component is added.
    explicit Component(Container* parent = nullptr);
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // --- listeners (counted registration, never retained) ---
    virtual void addComponentListener(ComponentListener* listener);
    virtual void addFocusListener(FocusListener* listener);
    virtual void addKeyListener(KeyListener* listener);
    virtual void addMouseListener(MouseListener* listener);
    virtual void addMouseMotionListener(MouseMotionListener* listener);
    virtual void addMouseWheelListener(MouseWheelListener* listener);
    // The component has joined a displayable tree: registers for tool tips, revalidates, repaints.
    virtual void addNotify();
    virtual void addPropertyChangeListener(PropertyChangeListener* listener);
    virtual void clearPreferredSize();
    // The point is in the parent's coordinates.
    virtual bool contains(const Point& point);
    // A new tip describing this component with its tool-tip text, one reference for the caller;
    // null in a program without the tool-tips family.
    virtual ToolTip* createToolTip();
    virtual float getAlignmentX() const;
    virtual float getAlignmentY() const;
    virtual Color getBackgroundColor() const;
    virtual Border* getBorder() const;
    virtual Rectangle getBounds() const;
    virtual KeyStroke getFocusTraversalKey(FocusTraversalDirection direction) const;
    virtual Font* getFont() const;
    // The graphics' metrics when displayable, else those of the measuring cache at scale 1.
    virtual FontMetrics getFontMetrics(const Font& font) const;
    virtual Color getForegroundColor() const;
    // The panel's services, or null outside a panel. Not retained for the caller.
    virtual Global* getGlobal() const;
    // Display-link thread, while the repaint manager replays a frame (the native panel's
    // graphics is drawn there). The panel's graphics while the tree is displayable, else null.
    // Valid during one paint.
    virtual Graphics* getGraphics() const;
    virtual Graphics* getGraphics();
    virtual int32_t getHeight() const;
    virtual Insets getInsets() const;
    virtual Point getLocation() const;
    virtual Dimension getMaximumSize() const;
    virtual Dimension getMinimumSize() const;
    virtual const char* getName() const;
    // Not retained; valid while the component stays in that container.
    virtual Container* getParent() const;
    virtual Dimension getPreferredSize() const;
    virtual Dimension getSize() const;
    virtual const char* getToolTipText() const;
    virtual const char* getToolTipText(MouseEvent& event) const;
    virtual ComponentUi* getUi() const;
    virtual int32_t getWidth() const;
    virtual int32_t getX() const;
    virtual int32_t getY() const;
    virtual bool hasFocus() const;
    virtual void invalidate();
    virtual bool isDisplayable() const;
    virtual bool isEnabled() const;
    virtual bool isFocusable() const;
    virtual bool isOpaque() const;
    virtual bool isValid() const;
    virtual bool isValidateRoot() const;
    virtual bool isVisible() const;
    // Component, border, then children, each from the same saved graphics state.
    virtual void paint(Graphics& g);
    virtual void removeComponentListener(ComponentListener* listener);
    virtual void removeFocusListener(FocusListener* listener);
    virtual void removeKeyListener(KeyListener* listener);
    virtual void removeMouseListener(MouseListener* listener);
    virtual void removeMouseMotionListener(MouseMotionListener* listener);
    virtual void removeMouseWheelListener(MouseWheelListener* listener);
    // The component is leaving a displayable tree: unregisters from the tool tips and gives up
    // the focus (focus lost is sent).
    virtual void removeNotify();
    virtual void removePropertyChangeListener(PropertyChangeListener* listener);
    virtual void repaint();
    virtual bool requestFocusInWindow();
    virtual void revalidate();
    virtual void scrollRectToVisible(const Rectangle& rect);
    virtual void setBackgroundColor(const Color& color);
    virtual void setBorder(Border* border);
    virtual void setBounds(const Rectangle& bounds);
    virtual void setEnabled(bool enabled);
    virtual void setFocusable(bool focusable);
    virtual void setFocusTraversalKey(FocusTraversalDirection direction, const KeyStroke& key);
    virtual void setFont(Font* font);
    virtual void setForegroundColor(const Color& color);
    // Keeps the size; the point's doubles are used unchanged.
    virtual void setLocation(const Point& point);
    virtual void setMaximumSize(int width, int height);
    virtual void setMaximumSize(const Dimension& size);
    virtual void setMinimumSize(int width, int height);
    virtual void setMinimumSize(const Dimension& size);
    // A null name is taken as "".
    virtual void setName(const char* name);
    virtual void setPreferredSize(const Dimension& size);
    // Keeps the location, but truncates it and the new size to whole numbers.
    virtual void setSize(const Dimension& size);
    virtual void setToolTipText(const char* text);
    // Uninstalls and releases the old delegate, then installs and retains the new one.
    virtual void setUi(ComponentUi* ui);
    virtual void setVisible(bool visible);
    virtual void updateUi();
    virtual void validate();

    // --- non-virtual helpers ---
    void setBounds(int x, int y, int width, int height);
    void setLocation(int x, int y);
    void setSize(int width, int height);
    void setPreferredSize(int width, int height);
    bool contains(int x, int y);
    void setOpaque(bool opaque);
    void enableEvents(int32_t bits);
    int32_t getEventMask() const { return m_eventMask; }
    void firePropertyChange(const char* propertyName, Object* oldValue, Object* newValue);
    // Index below the count, else null.
    KeyListener* getKeyListener(uint32_t index) const;
    uint32_t getKeyListenerCount() const;
    MouseListener* getMouseListener(uint32_t index) const;
    uint32_t getMouseListenerCount() const;
    MouseMotionListener* getMouseMotionListener(uint32_t index) const;
    uint32_t getMouseMotionListenerCount() const;
    MouseWheelListener* getMouseWheelListener(uint32_t index) const;
    uint32_t getMouseWheelListenerCount() const;
    bool isMaximumSizeSet() const { return m_maximumSizeSet; }
    bool isMinimumSizeSet() const { return m_minimumSizeSet; }
    bool isPreferredSizeSet() const { return m_preferredSizeSet; }
    // The nearest root pane among the component and its ancestors, or null.
    RootPane* getRootPane();
    const RootPane* getRootPane() const;
    // Called by the container only, when the component is added or removed.
    void setParent(Container* parent);

protected:
    // --- hooks ---
    virtual void doLayout();
    virtual void paintBorder(Graphics& g);
    virtual void paintChildren(Graphics& g);
    virtual void paintComponent(Graphics& g);
    virtual void processEvent(Event& event);
    virtual void processFocusEvent(FocusEvent& event);
    virtual void processKeyEvent(KeyEvent& event);
    virtual void processMouseEvent(MouseEvent& event);
    virtual void processMouseMotionEvent(MouseEvent& event);
    virtual void processMouseWheelEvent(MouseWheelEvent& event);

private:
    // The component as a root pane, or null: the root pane (panes family) answers itself.
    virtual const RootPane* asRootPane() const { return nullptr; }

    util::ListenerList<ComponentListener> m_componentListeners;
    util::ListenerList<FocusListener> m_focusListeners;
    util::ListenerList<KeyListener> m_keyListeners;
    util::ListenerList<MouseListener> m_mouseListeners;
    util::ListenerList<MouseMotionListener> m_mouseMotionListeners;
    util::ListenerList<MouseWheelListener> m_mouseWheelListeners;
    util::Ref<Border> m_border;
    Container* m_parent;
    util::Ref<Font> m_font;
    util::Ref<ComponentUi> m_ui;
    std::unique_ptr<PropertyChangeSupport> m_propertyChangeSupport;
    std::string m_name;
    std::unique_ptr<std::string> m_toolTipText;
    float m_alignmentX = 0.0f;
    float m_alignmentY = 0.0f;
    KeyStroke m_focusTraversalKeys[FOCUS_TRAVERSAL_DIRECTION__count];
    Color m_backgroundColor;
    Color m_foregroundColor;
    Rectangle m_bounds;
    Dimension m_maximumSize;
    Dimension m_minimumSize;
    Dimension m_preferredSize;
    int32_t m_eventMask = -129;
    bool m_enabled = true;
    bool m_focusable = false;
    bool m_opaque = true;
    bool m_maximumSizeSet = false;
    bool m_minimumSizeSet = false;
    bool m_preferredSizeSet = false;
    bool m_valid = false;
    bool m_visible = true;
};

} // namespace ui
