/*
 * Reads the pointer position through the last attached view, or reports (0, 0) without one.
 */
#include "ui/core/MouseInfo.h"

#include "platform/PeerView.h"

namespace ui {

PointerInfo MouseInfo::getPointerInfo()
{
    double x = 0.0;
    double y = 0.0;
    if (const platform::PeerView* view = platform::PeerView::getLastAttached()) {
        view->readPointer(x, y);
    }
    return PointerInfo(Point(x, y));
}

} // namespace ui
