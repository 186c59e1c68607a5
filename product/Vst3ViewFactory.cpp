/*
 * Supplies the VST3 adaptor with view data; the identifier is shared with Vst3Plugin so both
 * always agree.
 */
#include "product/Vst3ViewFactory.h"

#include "product/Vst3Plugin.h"

ui::Document* Vst3ViewFactory::createDocument(ui::NativePeerType, plg::ControllerDelegate*)
{
    return nullptr;
}

ui::Dimension Vst3ViewFactory::getPreferredSize()
{
    return ui::Dimension(700, 300);
}

const char* Vst3ViewFactory::getBundleIdentifier()
{
    return Vst3Plugin::BUNDLE_IDENTIFIER;
}
