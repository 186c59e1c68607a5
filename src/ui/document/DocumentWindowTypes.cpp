// The document windows' component types.
#include "ui/document/DocumentWindowTypes.h"

#include "ui/document/DocumentWindow.h"

namespace ui {

// Tag and template argument belong together: the allocateComponent instance must make the window
// that the tag names. Apart from these two, the three descriptors differ only in the type string.
const ComponentDescriptor DOCUMENT_DIALOG_TYPE = {
    "document-dialog", &allocateComponent<DocumentDialog>, nullptr, "ui::DocumentWindowT<ui::Dialog>"};
const ComponentDescriptor DOCUMENT_FRAME_TYPE = {
    "document-frame", &allocateComponent<DocumentFrame>, nullptr, "ui::DocumentWindowT<ui::Frame>"};
const ComponentDescriptor DOCUMENT_WINDOW_TYPE = {
    "document-window", &allocateComponent<DocumentWindow>, nullptr, "ui::DocumentWindowT<ui::Window>"};

} // namespace ui
