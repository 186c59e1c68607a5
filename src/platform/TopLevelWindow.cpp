/*
 * Picks the kind of top-level window: headless on request, where the display name is not used, and
 * X11 for any other value. The default backend is a process-wide setting that make() does not
 * consult.
 */
#include "platform/TopLevelWindow.h"

#include "platform/HeadlessTopLevelWindow.h"
#include "platform/X11TopLevelWindow.h"

namespace platform {

namespace {

TopLevelWindow::Backend s_defaultBackend = TopLevelWindow::BACKEND_X11;

} // namespace

std::unique_ptr<TopLevelWindow> TopLevelWindow::make(Backend backend, const char* displayName)
{
    if (backend == BACKEND_HEADLESS) {
        return std::make_unique<HeadlessTopLevelWindow>();
    }
    return std::make_unique<X11TopLevelWindow>(displayName);
}

TopLevelWindow::Backend TopLevelWindow::getDefaultBackend() { return s_defaultBackend; }

void TopLevelWindow::setDefaultBackend(Backend backend) { s_defaultBackend = backend; }

} // namespace platform
