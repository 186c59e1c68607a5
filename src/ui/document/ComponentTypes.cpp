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

// The descriptors of ui/document/ComponentTypeList.h, in its order.
#define COMPONENT_TYPE(descriptor) &descriptor,
#define COMPONENT_TYPE_CAST(descriptor, scriptClass) &descriptor,
const ComponentDescriptor* const COMPONENT_TYPES[] = {
#include "ui/document/ComponentTypeList.h"
};
#undef COMPONENT_TYPE
#undef COMPONENT_TYPE_CAST

} // namespace

std::span<const ComponentDescriptor* const> getComponentTypes()
{
    return COMPONENT_TYPES;
}

} // namespace ui
