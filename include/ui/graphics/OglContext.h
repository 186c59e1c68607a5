#pragma once

#include "ui/base/Object.h"

namespace platform {
class GlContext;
}

namespace ui {

// What OpenGL graphics need of the context they draw through: its recursive lock and making it
// current. The platform layer implements it (ui::Context).
class OglContext : public Object {
public:
    ~OglContext() override = default;

    virtual void lock() = 0;
    virtual void unlock() = 0;
    // Makes the context current on the calling thread; false when it cannot be (its window is
    // gone), and then no context is current on the thread.
    virtual bool makeCurrent() = 0;
    // The platform context.
    virtual platform::GlContext* getNativeContext() const = 0;
};

} // namespace ui
