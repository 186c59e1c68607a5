#include "ui/document/ComponentTypes.h"

namespace ui {

// The descriptors, as their families define them: the list declares them, so that a new type is
// its line there and nothing here.
#define COMPONENT_TYPE(descriptor) extern const ComponentDescriptor descriptor;
#define COMPONENT_TYPE_CAST(descriptor, scriptClass) extern const ComponentDescriptor descriptor;
#include "ui/document/ComponentTypeList.h"
#undef COMPONENT_TYPE
#undef COMPONENT_TYPE_CAST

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
