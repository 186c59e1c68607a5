#pragma once

#include <cstdint>

#include "ui/base/Dimension.h"
#include "util/RefCount.h"

namespace ui {
class Document;
enum NativePeerType : int32_t;
} // namespace ui

namespace plg {

class ControllerDelegate;

// What a plug-in view asks the product for: its editor document and its size. Main thread.
class ViewFactory : public util::RefCount {
public:
    ~ViewFactory() override = default;

    // The editor's document for a native peer type, owned by the caller.
    virtual ui::Document* createDocument(ui::NativePeerType peerType, ControllerDelegate* delegate) = 0;
    // The editor's size before it is opened.
    virtual ui::Dimension getPreferredSize() = 0;
};

} // namespace plg
