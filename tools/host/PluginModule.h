#pragma once

#include <string>

#include "vst3/IPluginBase.h"

namespace vst3host {

using namespace Steinberg;

// A plug-in bundle loaded as a Linux host loads it: dlopen the bundle's .so, look up
// ModuleEntry, ModuleExit and GetPluginFactory, call ModuleEntry with the handle and keep the
// factory. Unloading releases the factory, calls ModuleExit and closes the library; release every
// instance first.
class PluginModule {
public:
    PluginModule() = default;
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;
    ~PluginModule();

    // False with getError() set when the bundle cannot be loaded or refuses to be entered.
    bool load(const std::string& bundlePath);
    // ModuleExit's answer (true when the module was not entered).
    bool unload();

    IPluginFactory* getFactory() const { return m_factory; }
    // Hands the loader's factory reference to the caller (who releases it); the module stays loaded.
    IPluginFactory* takeFactory()
    {
        IPluginFactory* factory = m_factory;
        m_factory = nullptr;
        return factory;
    }
    void* getHandle() const { return m_handle; }
    const std::string& getError() const { return m_error; }

    // The entry points themselves, for tests of their counting (null when not loaded).
    using EntryFunction = bool (*)(void*);
    using ExitFunction = bool (*)();
    using FactoryFunction = IPluginFactory* (*)();
    EntryFunction getModuleEntry() const { return m_entry; }
    ExitFunction getModuleExit() const { return m_exit; }
    FactoryFunction getPluginFactoryFunction() const { return m_getFactory; }

    // NAME.vst3 -> NAME.vst3/Contents/<machine>-linux/NAME.so
    static std::string getLibraryPath(const std::string& bundlePath);

private:
    bool fail(const std::string& message);

    void* m_handle = nullptr;
    EntryFunction m_entry = nullptr;
    ExitFunction m_exit = nullptr;
    FactoryFunction m_getFactory = nullptr;
    IPluginFactory* m_factory = nullptr;
    bool m_entered = false;
    std::string m_error;
};

} // namespace vst3host
