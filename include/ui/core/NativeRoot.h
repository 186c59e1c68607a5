#pragma once

#include "ui/base/Point.h"
#include "ui/core/Container.h"
#include "util/ByteBudget.h"

namespace ui {

class Context;

// The root of a tree on screen as the core sees it: what the repaint manager and the utilities
// need of it. The windows family implements it (the native panel). Threads as the native panel
// says: main thread, except beginDraw, endDraw, getContext and getGraphics, which the repaint
// manager's replay calls on the display-link thread.
class NativeRoot : public Container {
public:
    ~NativeRoot() override = default;

    // The view lock around a replay; each beginDraw is followed by an endDraw on the same thread.
    virtual void beginDraw() = 0;
    virtual void endDraw() = 0;
    // The view's context; null while the view is not in a window.
    virtual Context* getContext() const = 0;
    // Asks the view to draw.
    virtual void setNeedsDisplay(bool needsDisplay) = 0;
    // A screen point (y measured downwards from the top of the screen) in root coordinates.
    virtual Point toLocalCoordinates(const Point& point) const = 0;
    // A root point on the screen.
    virtual Point toGlobalCoordinates(const Point& point) const = 0;
    // The memory budget of the editor the root belongs to (its surface, clipboard reads made
    // for it); null for none.
    virtual util::ByteBudget* getMemoryBudget() const = 0;
};

} // namespace ui
