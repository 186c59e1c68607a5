#pragma once

// The module's plug-in factory: one class, described by the plug-in descriptor.

#include "util/Log.h"
#include "vst3/CPluginFactory.h"
#include "vst3/ModuleEntry.h"

namespace plg {

// Main thread. Built from the descriptor on the first call, then reused: vendor, URL and
// e-mail cut to their fields, flags kUnicode.
const Steinberg::PFactoryInfo& getVst3FactoryInfo();
// Main thread. Built from the descriptor on the first call, then reused: the class id's four
// words most significant byte first, many instances, "Audio Module Class", the name, "Fx",
// the version text and "VST 3.7.5".
const Steinberg::PClassInfo2& getVst3ClassInfo();

// Main thread. The module's current factory with one more reference, or a new one (reference
// count 1, for the caller) with the adaptor class A registered.
template <class A>
Steinberg::IPluginFactory* getVst3PluginFactory()
{
    if (Steinberg::gPluginFactory != nullptr) {
        Steinberg::gPluginFactory->addRef();
        return Steinberg::gPluginFactory;
    }
    const Steinberg::PFactoryInfo& factoryInfo = getVst3FactoryInfo();
    auto* factory = new Steinberg::CPluginFactory(factoryInfo);
    Steinberg::gPluginFactory = factory;
    factory->registerClass(&getVst3ClassInfo(), &A::createInstance, nullptr);
    return factory;
}

} // namespace plg

// Defines the module's exported GetPluginFactory over the adaptor class (a name without
// commas: alias a template first) and the macOS entry points, which do nothing.
#define PLG_VST3_MODULE(Adaptor) \
    Steinberg::IPluginFactory* GetPluginFactory() { return ::plg::getVst3PluginFactory<Adaptor>(); } \
    bool bundleEntry(void*) { return true; } \
    bool bundleExit() { return true; }
