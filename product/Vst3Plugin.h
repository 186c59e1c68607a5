#pragma once

#include <string>

#include "product/Plugin.h"

// The product's plug-in as a VST3 bundle: where the bundle and its resources lie.
class Vst3Plugin : public vantor::Plugin {
public:
    static constexpr const char* BUNDLE_IDENTIFIER = "com.lorvane.vantor.kmeter";

    // Main thread.
    const char* getBundleIdentifier() override;
    // Main thread. The bundle's file name and "/Contents/Resources"; empty when the bundle is
    // not found.
    const char* getResourcesPath() override;
    // Main thread. The empty text: the plug-in folder is the bundle's folder.
    const char* getPluginPath() override;

private:
    std::string m_resourcesPath;
};
