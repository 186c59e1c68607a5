#include "ui/document/ComponentTypes.h"

#include "ui/document/DocumentWindowTypes.h"
#include "ui/widgets/buttons/ButtonTypes.h"
#include "ui/widgets/buttons/DialType.h"
#include "ui/widgets/dialogs/DialogTypes.h"
#include "ui/widgets/lists/ListTypes.h"
#include "ui/widgets/menus/ComboBoxType.h"
#include "ui/widgets/menus/MenuTypes.h"
#include "ui/widgets/panes/PaneTypes.h"
#include "ui/widgets/text/TextFieldType.h"

namespace ui {
namespace {

// One line per component type, each its family's descriptor.
const ComponentDescriptor* const COMPONENT_TYPES[] = {
    &BOX_TYPE,
    &FILLER_TYPE,
    &HORIZONTAL_GLUE_TYPE,
    &LAYERED_PANE_TYPE,
    &PANEL_TYPE,
    &RIGID_AREA_TYPE,
    &SCROLL_PANE_TYPE,
    &SEPARATOR_TYPE,
    &VERTICAL_GLUE_TYPE,
    &VIEWPORT_TYPE,
    &BUTTON_TYPE,
    &CHECK_BOX_TYPE,
    &COMBO_BOX_TYPE,
    &DIAL_TYPE,
    &LABEL_TYPE,
    &LIST_TYPE,
    &MENU_ITEM_TYPE,
    &POPUP_MENU_TYPE,
    &TABBED_PANE_TYPE,
    &TEXT_FIELD_TYPE,
    &TOGGLE_BUTTON_TYPE,
    &DIALOG_TYPE,
    &FRAME_TYPE,
    &OPTION_PANE_TYPE,
    &WINDOW_TYPE,
    &DOCUMENT_DIALOG_TYPE,
    &DOCUMENT_FRAME_TYPE,
    &DOCUMENT_WINDOW_TYPE,
};

} // namespace

std::span<const ComponentDescriptor* const> getComponentTypes()
{
    return COMPONENT_TYPES;
}

} // namespace ui
