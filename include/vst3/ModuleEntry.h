#pragma once

// The C entry points of a Linux plug-in module. A module built with vst3_bundle() gets
// ModuleEntry / ModuleExit from the layer; the plug-in defines GetPluginFactory (and, for the
// macOS names, bundleEntry / bundleExit). Only these leave the module.

#include "vst3/IPluginBase.h"

#define VST3_EXPORT __attribute__((visibility("default")))

extern "C" {
// Hands the caller one reference on the module's factory.
VST3_EXPORT Steinberg::IPluginFactory* GetPluginFactory();
// May be called more than once; calls are counted. The first keeps the module's handle.
VST3_EXPORT bool ModuleEntry(void* sharedLibraryHandle);
// False when it does not match a ModuleEntry.
VST3_EXPORT bool ModuleExit();
VST3_EXPORT bool bundleEntry(void* bundleRef);
VST3_EXPORT bool bundleExit();
}

namespace Steinberg {
// The handle given to the first ModuleEntry while the module is entered, else null.
// Only in a module built with vst3_bundle().
void* getModuleHandle();
} // namespace Steinberg
