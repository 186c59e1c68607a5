#include "ui/document/ComponentTypes.h"

#include "ui/core/ElementReader.h"
#include "ui/document/DocumentWindowTypes.h"
#include "ui/widgets/buttons/ButtonTypes.h"
#include "ui/widgets/buttons/DialType.h"
#include "ui/widgets/dialogs/DialogTypes.h"
#include "ui/widgets/lists/ListTypes.h"
#include "ui/widgets/menus/ComboBoxType.h"
#include "ui/widgets/menus/MenuTypes.h"
#include "ui/widgets/panes/PaneTypes.h"

namespace ui {
namespace {

// The attribute group of an element whose widget comes later: the document is asked for the
// tag (so that a type registered under it is made, as scripts may) and the element is skipped.
Component* skipUntilItsWidgetComes(ElementReader& element)
{
    element.create();
    return nullptr;
}

constexpr ComponentDescriptor later(const char* tag)
{
    return ComponentDescriptor{tag, nullptr, &skipUntilItsWidgetComes, nullptr};
}

const ComponentDescriptor TEXT_FIELD_LATER = later("text-field");

// One line per component type. A widget that comes replaces its line below "later" with its
// family's descriptor.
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
    // later
    &BUTTON_TYPE,
    &CHECK_BOX_TYPE,
    &COMBO_BOX_TYPE,
    &DIAL_TYPE,
    &LABEL_TYPE,
    &LIST_TYPE,
    &MENU_ITEM_TYPE,
    &POPUP_MENU_TYPE,
    &TABBED_PANE_TYPE,
    &TEXT_FIELD_LATER,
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
