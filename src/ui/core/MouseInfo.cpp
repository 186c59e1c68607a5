#include "ui/core/MouseInfo.h"

#include "platform/X11PeerView.h"

namespace ui {

PointerInfo MouseInfo::getPointerInfo()
{
    double x = 0.0;
    double y = 0.0;
    platform::X11PeerView::readPointer(x, y);
    return PointerInfo(Point(x, y));
}

} // namespace ui
