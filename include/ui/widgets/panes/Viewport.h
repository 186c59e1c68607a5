#pragma once

#include <cstdint>

#include "ui/core/ChangeListener.h"
#include "ui/core/Container.h"
#include "util/ListenerList.h"

namespace ui {

// A window onto one child, the view, which it scrolls by moving it to negative coordinates.
// The view position is the top-left point of the view that shows at the viewport's corner.
// Change listeners hear of a new view, a scroll and a new extent or view size. Main thread.
class Viewport : public Container {
public:
    Viewport();
    // A non-null view is installed as by setView.
    explicit Viewport(Component* view);
    ~Viewport() override;

    using Container::add;
    using Container::remove;
    // Adding the view again does nothing; anything else replaces the view (the viewport has one
    // place, so the index is not used). Tells no listener by itself.
    void add(Component* component, uint32_t index, const void* constraints) override;
    // Always zero: a border does not shrink the window.
    Insets getInsets() const override;
    // Taking the view out tells the change listeners, so that scroll bars forget its range.
    void remove(uint32_t index) override;
    // Scrolls so that the rectangle (view coordinates) starts at the viewport's corner, as far
    // as the view reaches.
    void scrollRectToVisible(const Rectangle& rect) override;

    void addChangeListener(ChangeListener* listener);
    void removeChangeListener(ChangeListener* listener);
    // The viewport's own size.
    Dimension getExtentSize() const;
    // The first child, or null. Not retained for the caller.
    Component* getView() const;
    // The negated location of the view; (0, 0) without one.
    Point getViewPosition() const;
    // The view position with the extent size.
    Rectangle getViewRect() const;
    // The view's preferred size; 0 x 0 without one.
    Dimension getViewSize() const;
    void setExtentSize(const Dimension& size);
    // Replaces the view (null leaves none) and tells the listeners; the same view does nothing.
    void setView(Component* view);
    // Moves the view; nothing without a view or when it is already there.
    void setViewPosition(const Point& position);
    // Sizes the view; nothing without a view or when it already has that size.
    void setViewSize(const Dimension& size);

private:
    void fireStateChanged();

    util::ListenerList<ChangeListener> m_changeListeners;
    // Set while the view is being replaced, which tells the listeners once at the end.
    bool m_replacingView = false;
};

} // namespace ui
