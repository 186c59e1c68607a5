#pragma once

#include <cstdint>

namespace ui {

enum NativePeerType : int32_t {
    NATIVE_PEER_TYPE_HIVIEW = 0,
    NATIVE_PEER_TYPE_HWND = 1,
    NATIVE_PEER_TYPE_NSVIEW = 2,
    NATIVE_PEER_TYPE__count = 3,
};

// The native view handle of a panel with its kind. In a native panel's record the view is its
// CocoaPanel; in a context's creation (Context::create) it is the platform::GlDrawable that the
// context draws into.
struct NativePeer {
    void* view = nullptr;
    NativePeerType type = NATIVE_PEER_TYPE_NSVIEW;
};

} // namespace ui
