#pragma once

#include "ui/core/Container.h"
#include "ui/core/Point.h"

namespace ui {

// The root of a component tree shown on screen: it owns the panel's global (getGlobal) and
// converts between panel and screen coordinates. Main thread.
//
// Only what the core's utilities call is declared here; the platform's panel supplies it.
class NativePanel : public Container {
public:
    ~NativePanel() override;

    // A screen point (y measured downwards from the top of the first screen) in panel
    // coordinates; (0, 0) without a native view.
    virtual Point toLocalCoordinates(const Point& point) const = 0;
    // A panel point on the screen; (0, 0) without a native view.
    virtual Point toGlobalCoordinates(const Point& point) const = 0;
};

} // namespace ui
