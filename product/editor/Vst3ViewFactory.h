#pragma once

#include "product/editor/ViewFactory.h"

// The product's view factory as the VST3 adaptor uses it: the product's editor.
class Vst3ViewFactory : public vantor::ViewFactory {
public:
    // Main thread. The same bundle identifier as the plug-in's.
    const char* getBundleIdentifier();
};
