#pragma once

#include "plg/view/ViewFactory.h"

namespace vantor {

// Assembles the product's editor: a document with the product's script modules, the
// "controller" global (owned by the document) and the "level-meter" component type. Main thread.
class ViewFactory : public plg::ViewFactory {
public:
    // A new document with a new controller over the delegate; never null.
    ui::Document* createDocument(ui::NativePeerType peerType, plg::ControllerDelegate* delegate) override;
    // EDITOR_WIDTH × EDITOR_HEIGHT.
    ui::Dimension getPreferredSize() override;
};

} // namespace vantor
