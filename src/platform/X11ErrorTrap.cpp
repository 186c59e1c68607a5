#include "platform/X11ErrorTrap.h"

#include <map>
#include <mutex>

#include <X11/Xlib.h>

#include "util/Log.h"

namespace platform {

namespace {

// A connection whose window is gone may fail every frame: the first errors are logged, the rest
// only counted.
constexpr uint64_t LOGGED_ERRORS = 10;

struct Record {
    uint64_t errors = 0;
    int lastErrorCode = 0;
    bool broken = false;
};

struct Registry {
    std::mutex mutex;
    std::map<Display*, Record> displays;
    // The handlers found at our installation; foreign connections go to them. Kept after we
    // uninstall: a handler installed after ours may keep calling ours with its own connections.
    XErrorHandler previousError = nullptr;
    XIOErrorHandler previousIOError = nullptr;
    bool installed = false;
};

// Made on first use. Destroyed at static destruction (the module unloaded, the program ending)
// when no connection of ours is open, with our handlers taken out, so that loading and unloading
// the module leaves nothing behind; while a connection is open (a host that never closed the
// editor) it stays, since Xlib may still call our handlers.
std::mutex g_registryLock;
Registry* g_registry = nullptr;

Registry& registry()
{
    std::lock_guard<std::mutex> lock(g_registryLock);
    if (g_registry == nullptr) {
        g_registry = new Registry;
    }
    return *g_registry;
}


int onError(Display* display, XErrorEvent* error)
{
    Registry& r = registry();
    XErrorHandler previous = nullptr;
    uint64_t count = 0;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.displays.find(display);
        if (it == r.displays.end()) {
            previous = r.previousError;
        } else {
            count = ++it->second.errors;
            it->second.lastErrorCode = error->error_code;
        }
    }
    if (previous != nullptr) {
        return previous(display, error);
    }
    if (count > LOGGED_ERRORS) {
        return 0;
    }
    // Xlib's text tables are local: no request is made here.
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof(text));
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "X11: request " << static_cast<int>(error->request_code) << "."
                                      << static_cast<int>(error->minor_code) << " failed with error "
                                      << static_cast<int>(error->error_code) << " (" << text << ") on resource 0x"
                                      << std::hex << error->resourceid << std::dec << ".";
    if (count == LOGGED_ERRORS) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "X11: further errors on this connection are counted, not logged.";
    }
    return 0;
}

int onIOError(Display* display)
{
    Registry& r = registry();
    XIOErrorHandler previous = nullptr;
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.displays.find(display);
        if (it == r.displays.end()) {
            previous = r.previousIOError;
        } else {
            first = !it->second.broken;
            it->second.broken = true;
        }
    }
    if (previous != nullptr) {
        return previous(display);
    }
    if (first) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "X11: connection to the X server lost.";
    }
    return 0;
}

// Returning from here keeps the process alive; Xlib then answers every call on the connection
// without doing anything.
void onIOErrorExit(Display*, void*) {}

// Both under the registry's lock.
void install(Registry& r)
{
    if (r.installed) {
        return;
    }
    XErrorHandler previousError = XSetErrorHandler(onError);
    XIOErrorHandler previousIOError = XSetIOErrorHandler(onIOError);
    if (previousError != onError) {
        r.previousError = previousError;
    }
    if (previousIOError != onIOError) {
        r.previousIOError = previousIOError;
    }
    r.installed = true;
}

void uninstall(Registry& r)
{
    if (!r.installed) {
        return;
    }
    // Only our own handlers are taken out; a newer one stays.
    XErrorHandler current = XSetErrorHandler(r.previousError);
    if (current != onError) {
        XSetErrorHandler(current);
    }
    XIOErrorHandler currentIO = XSetIOErrorHandler(r.previousIOError);
    if (currentIO != onIOError) {
        XSetIOErrorHandler(currentIO);
    }
    r.installed = false;
}

struct RegistryRelease {
    ~RegistryRelease()
    {
        std::lock_guard<std::mutex> lock(g_registryLock);
        if (g_registry == nullptr) {
            return;
        }
        {
            std::lock_guard<std::mutex> hold(g_registry->mutex);
            if (!g_registry->displays.empty()) {
                return;
            }
            uninstall(*g_registry);
        }
        delete g_registry;
        g_registry = nullptr;
    }
};

RegistryRelease g_registryRelease;

} // namespace

Display* X11ErrorTrap::open(const char* name)
{
    Registry& r = registry();
    {
        // Installed before the connection exists: the handlers cover its first requests.
        std::lock_guard<std::mutex> lock(r.mutex);
        install(r);
    }
    Display* display = XOpenDisplay(name);
    std::lock_guard<std::mutex> lock(r.mutex);
    if (display == nullptr) {
        if (r.displays.empty()) {
            uninstall(r);
        }
        // The name Xlib tried: the given one, else $DISPLAY.
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "X11: cannot open display '" << XDisplayName(name) << "'.";
        return nullptr;
    }
    r.displays[display] = Record();
    XSetIOErrorExitHandler(display, onIOErrorExit, nullptr);
    return display;
}

void X11ErrorTrap::close(Display* display)
{
    if (display == nullptr) {
        return;
    }
    // Still registered while closing: the close may meet a lost connection.
    XCloseDisplay(display);
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.displays.erase(display);
    if (r.displays.empty()) {
        uninstall(r);
    }
}

uint64_t X11ErrorTrap::getErrorCount(Display* display)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.displays.find(display);
    return it != r.displays.end() ? it->second.errors : 0;
}

int X11ErrorTrap::getLastErrorCode(Display* display)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.displays.find(display);
    return it != r.displays.end() ? it->second.lastErrorCode : 0;
}

bool X11ErrorTrap::isBroken(Display* display)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.displays.find(display);
    return it != r.displays.end() && it->second.broken;
}

int X11ErrorTrap::getOpenCount()
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return static_cast<int>(r.displays.size());
}

} // namespace platform
