/*
 * Tells the VST3 side the bundle's identifier and paths.
 */
#include "product/Vst3Plugin.h"

#include "util/MallocText.h"
#include "util/path.h"

const char* Vst3Plugin::getBundleIdentifier()
{
    return BUNDLE_IDENTIFIER;
}

const char* Vst3Plugin::getResourcesPath()
{
    // Cleared first so that a failed lookup returns the empty text. The member keeps the returned
    // pointer valid until the next call.
    m_resourcesPath.clear();
    const util::MallocText modulePath(getModulePath());
    const util::MallocText bundleName(util::get_file_part(modulePath.get()));
    if (bundleName != nullptr) {
        m_resourcesPath = std::string(bundleName.get()) + "/Contents/Resources";
    }
    return m_resourcesPath.c_str();
}

const char* Vst3Plugin::getPluginPath()
{
    return "";
}
