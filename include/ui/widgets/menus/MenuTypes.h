#pragma once

#include "ui/core/ComponentDescriptor.h"

namespace ui {

// The menus family's component types; interface files do not name them.
extern const ComponentDescriptor MENU_ITEM_TYPE;
extern const ComponentDescriptor POPUP_MENU_TYPE;

} // namespace ui
