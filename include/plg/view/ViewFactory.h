#pragma once

#include <cstdint>

#include "plg/EditorFactory.h"
#include "ui/base/Dimension.h"

namespace ui {
class Document;
enum NativePeerType : int32_t;
} // namespace ui

namespace plg {

class ControllerDelegate;

// What a plug-in view asks the product for: its editor document and its size. Main thread.
class ViewFactory : public EditorFactory {
public:
    ~ViewFactory() override = default;

    // A new Vst3View over the delegate and this factory, with the host's context.
    Steinberg::IPlugView* createEditor(ControllerDelegate* delegate, Steinberg::FUnknown* hostContext) override;

    // The editor's document for a native peer type, owned by the caller.
    virtual ui::Document* createDocument(ui::NativePeerType peerType, ControllerDelegate* delegate) = 0;
    // The editor's size before it is opened.
    virtual ui::Dimension getPreferredSize() = 0;
};

} // namespace plg
