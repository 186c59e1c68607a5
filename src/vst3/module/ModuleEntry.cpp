// Linux entry points of a plug-in module (linked into every module made with vst3_bundle()).

#include "vst3/ModuleEntry.h"

#include "util/LogRepeats.h"

namespace {

int g_entryCount = 0;
void* g_moduleHandle = nullptr;

} // namespace

bool ModuleEntry(void* sharedLibraryHandle)
{
    if (g_entryCount++ == 0) {
        g_moduleHandle = sharedLibraryHandle;
    }
    return true;
}

bool ModuleExit()
{
    if (g_entryCount == 0) {
        return false;
    }
    if (--g_entryCount == 0) {
        g_moduleHandle = nullptr;
        // Repeated log lines counted so far are written before the host unloads us.
        util::flushRepeatedLogLines();
    }
    return true;
}

namespace Steinberg {

void* getModuleHandle()
{
    return g_moduleHandle;
}

} // namespace Steinberg
