/*
 * Reads the bundle identifier from the plug-in class, keeping one definition for both.
 */
#include "product/editor/Vst3ViewFactory.h"

#include "product/Vst3Plugin.h"

const char* Vst3ViewFactory::getBundleIdentifier()
{
    return Vst3Plugin::BUNDLE_IDENTIFIER;
}
