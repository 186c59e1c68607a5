// The menus family's component types: scripts make them by tag.
#include "ui/widgets/menus/MenuTypes.h"

#include "ui/widgets/menus/MenuItem.h"
#include "ui/widgets/menus/PopupMenu.h"

namespace ui {

const ComponentDescriptor MENU_ITEM_TYPE = {"menu-item", &allocateComponent<MenuItem>, nullptr, "ui::MenuItem"};
const ComponentDescriptor POPUP_MENU_TYPE = {
    "popup-menu", &allocateComponent<PopupMenu>, nullptr, "ui::PopupMenu"};

} // namespace ui
