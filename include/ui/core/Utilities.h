#pragma once

#include "ui/base/Point.h"

namespace ui {

class Component;
class NativeRoot;
class Window;

// Tree and coordinate operations. Answers are not retained for the caller and are valid while
// the tree keeps its shape. Main thread.
class Utilities {
public:
    Utilities() = delete;

    // The first of the component and its ancestors that is a native panel, or null.
    static NativeRoot* getNativePanel(Component& component);
    static const NativeRoot* getNativePanel(const Component& component);
    // The topmost ancestor; the component itself when it has no parent.
    static Component* getRoot(Component& component);
    // The first of the component and its ancestors that is a validate root, or null.
    static Component* getValidateRoot(Component& component);
    // The first of the component and its ancestors that is a window, or null. Defined with the
    // windows: a program without them does not call it.
    static Window* getWindow(Component& component);

    // A point in the component's coordinates on the screen; (0, 0) outside a panel.
    static Point convertPointToScreen(const Point& point, const Component& component);
    // A screen point in the component's coordinates; (0, 0) outside a panel.
    static Point convertPointFromScreen(const Point& point, const Component& component);
    // A point in from's coordinates in to's coordinates: within one panel by the components'
    // locations, otherwise through the screen.
    static Point convertPoint(const Component& from, const Point& point, const Component& to);
};

} // namespace ui
