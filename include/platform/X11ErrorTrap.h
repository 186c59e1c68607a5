#pragma once

#include <cstdint>

struct _XDisplay;

namespace platform {

// Our own X connections and the error handlers that keep the host alive.
//
// Xlib's default handlers end the process on a protocol error (a host may destroy the parent
// window while we still draw into our child) and on a lost connection. While any connection
// opened here is open, process-wide handlers of ours are installed: errors on our connections
// are counted and logged at level 1 and never fatal; a lost connection of ours is logged, marked
// broken and survived (Xlib's exit handler of the connection is ours too, and returns; every
// later call on it does nothing). Errors on other connections go to the handlers that were there
// before. Of each connection's errors the first ten are logged; the rest are only counted. The
// last close puts the previous handlers back unless someone replaced ours meanwhile.
// Any thread; a connection itself is used by one thread at a time.
class X11ErrorTrap {
public:
    // Opens a connection (null name: $DISPLAY) under the trap; null, logged, when it fails.
    static _XDisplay* open(const char* name);
    // Closes a connection made by open; null is ignored.
    static void close(_XDisplay* display);

    // Protocol errors seen on the connection since it was opened.
    static uint64_t getErrorCount(_XDisplay* display);
    // The code of the last one (0 when none).
    static int getLastErrorCode(_XDisplay* display);
    // Whether the connection to the server was lost.
    static bool isBroken(_XDisplay* display);
    // How many connections are open under the trap.
    static int getOpenCount();
};

} // namespace platform
