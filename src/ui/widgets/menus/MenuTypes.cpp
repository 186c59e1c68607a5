// The menus family's component types: scripts make them by tag.
#include "ui/widgets/menus/MenuTypes.h"

#include "ui/widgets/menus/MenuItem.h"
#include "ui/widgets/menus/PopupMenu.h"

namespace ui {

const ComponentDescriptor MENU_ITEM_TYPE = {"menu-item", &allocateComponent<MenuItem>, nullptr, "_p_ui__MenuItem"};
const ComponentDescriptor POPUP_MENU_TYPE = {
    "popup-menu", &allocateComponent<PopupMenu>, nullptr, "_p_ui__PopupMenu"};

} // namespace ui
