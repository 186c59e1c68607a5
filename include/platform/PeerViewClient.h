#pragma once

#include "platform/PeerEvent.h"

namespace platform {

// What a peer view reports to the toolkit's native view. Every call on the main thread, from the
// thread's run loop or from inside a call on the view; the client may detach or delete the view
// from any of them.
class PeerViewClient {
public:
    virtual ~PeerViewClient();

    // The view entered a parent window: its own window exists now.
    virtual void peerAttached() = 0;
    // The view is leaving its window (detach, or the host destroyed the window): the drawable
    // goes away after this returns, so every use of it must end here.
    virtual void peerDetaching() = 0;
    // Part of the view was exposed: draw it now.
    virtual void peerDraw() = 0;
    // The frame or the backing scale changed.
    virtual void peerReshape() = 0;
    // The view became viewable or stopped being so (it or a window above it was unmapped): a
    // view that cannot be seen need not draw. Nothing by default.
    virtual void peerVisibilityChanged(bool viewable);
    // The pointer left the view's window, or the window lost the keyboard focus: what follows
    // the pointer (hover, tool tips) lets go. Nothing by default.
    virtual void peerPointerLeft();
    // An input event; answers whether it was handled.
    virtual bool peerEvent(const PeerEvent& event) = 0;
    // Asked after a press was handled: whether the press gave a component the keyboard focus, so
    // that the view takes the window system's keyboard focus. False by default.
    virtual bool peerWantsKeyboardFocus();
};

} // namespace platform
