/*
 * Maps a bundle path to its shared library, opens it and runs its entry points. Loading goes from
 * dlopen through symbol lookup and ModuleEntry to the factory; unload walks back in reverse and
 * skips the stages not reached. That lets fail use it at any point of load, and makes repeated
 * calls harmless.
 */
#include "PluginModule.h"

#include <dlfcn.h>
#include <sys/utsname.h>

namespace vst3host {

PluginModule::~PluginModule()
{
    unload();
}

std::string PluginModule::getLibraryPath(const std::string& bundlePath)
{
    std::string bundle = bundlePath;
    // Trailing slashes would leave an empty stem. On an x86_64 machine "/a/Foo.vst3/" becomes
    // "/a/Foo.vst3/Contents/x86_64-linux/Foo.so".
    while (bundle.size() > 1 && bundle.back() == '/') {
        bundle.pop_back();
    }
    const size_t slash = bundle.find_last_of('/');
    std::string stem = slash == std::string::npos ? bundle : bundle.substr(slash + 1);
    const std::string suffix = ".vst3";
    if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0) {
        stem.resize(stem.size() - suffix.size());
    }
    utsname names{};
    uname(&names);
    return bundle + "/Contents/" + names.machine + "-linux/" + stem + ".so";
}

bool PluginModule::fail(const std::string& message)
{
    m_error = message;
    unload();
    return false;
}

bool PluginModule::load(const std::string& bundlePath)
{
    unload();
    m_error.clear();
    const std::string path = getLibraryPath(bundlePath);
    m_handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (m_handle == nullptr) {
        const char* reason = dlerror();
        return fail("cannot open " + path + ": " + (reason != nullptr ? reason : "unknown error"));
    }
    m_entry = reinterpret_cast<EntryFunction>(dlsym(m_handle, "ModuleEntry"));
    m_exit = reinterpret_cast<ExitFunction>(dlsym(m_handle, "ModuleExit"));
    m_getFactory = reinterpret_cast<FactoryFunction>(dlsym(m_handle, "GetPluginFactory"));
    if (m_entry == nullptr || m_exit == nullptr) {
        return fail("no ModuleEntry / ModuleExit in " + path);
    }
    if (m_getFactory == nullptr) {
        return fail("no GetPluginFactory in " + path);
    }
    if (!m_entry(m_handle)) {
        return fail("ModuleEntry failed");
    }
    // From here on unload owes the library a ModuleExit call, even if the factory turns out to be
    // null.
    m_entered = true;
    m_factory = m_getFactory();
    if (m_factory == nullptr) {
        return fail("GetPluginFactory answered null");
    }
    return true;
}

bool PluginModule::unload()
{
    // The factory's code lives in the library, so it is released before ModuleExit and dlclose.
    // After takeFactory the pointer is null and the caller must have released the factory by now.
    if (m_factory != nullptr) {
        m_factory->release();
        m_factory = nullptr;
    }
    bool exited = true;
    if (m_entered) {
        exited = m_exit();
        m_entered = false;
    }
    if (m_handle != nullptr) {
        dlclose(m_handle);
        m_handle = nullptr;
    }
    // These point into the library just closed and must not outlast it.
    m_entry = nullptr;
    m_exit = nullptr;
    m_getFactory = nullptr;
    return exited;
}

} // namespace vst3host
