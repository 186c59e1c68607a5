#pragma once

// Mesa's GL driver and the X libraries keep allocations for the process's life; a test program
// that draws names them to the leak checker and keeps the driver loaded.

#include <dlfcn.h>

namespace testsupport {

// The suppressions, for a test program's __lsan_default_suppressions.
inline constexpr const char* GL_DRIVER_LEAKS =
    "leak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libgallium\nleak:swrast_dri.so\nleak:libglapi.so\n"
    "leak:libLLVM\nleak:libEGL.so\nleak:libGLdispatch.so\nleak:libX11.so\nleak:libGLX.so\n";

// GLX unloads Mesa's driver when the last connection closes, and the leak checker can then no
// longer name the driver's own allocations: the driver (and the module, when given) stays loaded
// for the program's life. For a static's initializer.
inline bool keepGlDriverLoaded(const char* module = nullptr)
{
    const char* names[] = {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", module};
    for (const char* name : names) {
        if (name != nullptr) {
            dlopen(name, RTLD_NOW | RTLD_NODELETE);
        }
    }
    return true;
}

} // namespace testsupport
