#pragma once

#include "plg/ViewFactory.h"

// The product's view factory as the VST3 adaptor uses it. The editor does not exist yet: it
// makes no document.
class Vst3ViewFactory : public plg::ViewFactory {
public:
    // Main thread. Null: no editor yet.
    ui::Document* createDocument(ui::NativePeerType peerType, plg::ControllerDelegate* delegate) override;
    // Main thread. The editor's size, 700 × 300.
    ui::Dimension getPreferredSize() override;
    // Main thread. The same bundle identifier as the plug-in's.
    const char* getBundleIdentifier();
};
