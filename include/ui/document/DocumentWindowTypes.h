#pragma once

#include "ui/core/ComponentDescriptor.h"

namespace ui {

// The document windows as documents make them by tag, without an owner.
extern const ComponentDescriptor DOCUMENT_DIALOG_TYPE;
extern const ComponentDescriptor DOCUMENT_FRAME_TYPE;
extern const ComponentDescriptor DOCUMENT_WINDOW_TYPE;

} // namespace ui
