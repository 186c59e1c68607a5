#include "product/Vst3Plugin.h"

#include <cstdlib>

#include "util/path.h"

const char* Vst3Plugin::getBundleIdentifier()
{
    return BUNDLE_IDENTIFIER;
}

const char* Vst3Plugin::getResourcesPath()
{
    m_resourcesPath.clear();
    char* modulePath = getModulePath();
    char* bundleName = util::get_file_part(modulePath);
    if (bundleName != nullptr) {
        m_resourcesPath = std::string(bundleName) + "/Contents/Resources";
    }
    std::free(bundleName);
    std::free(modulePath);
    return m_resourcesPath.c_str();
}

const char* Vst3Plugin::getPluginPath()
{
    return "";
}
