// The document windows' component types.
#include "ui/document/DocumentWindowTypes.h"

#include "ui/document/DocumentWindow.h"

namespace ui {

const ComponentDescriptor DOCUMENT_DIALOG_TYPE = {
    "document-dialog", &allocateComponent<DocumentDialog>, nullptr, "_p_ui__DocumentWindowTT_ui__Dialog_t"};
const ComponentDescriptor DOCUMENT_FRAME_TYPE = {
    "document-frame", &allocateComponent<DocumentFrame>, nullptr, "_p_ui__DocumentWindowTT_ui__Frame_t"};
const ComponentDescriptor DOCUMENT_WINDOW_TYPE = {
    "document-window", &allocateComponent<DocumentWindow>, nullptr, "_p_ui__DocumentWindowTT_ui__Window_t"};

} // namespace ui
