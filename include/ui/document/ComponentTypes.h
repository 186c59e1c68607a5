#pragma once

#include <span>

#include "ui/core/ComponentDescriptor.h"

namespace ui {

// Every component type that documents make and interface files name, one descriptor each, as
// the widget families declare them. The document registers those with an allocator; the
// interface reader builds the elements of those with an attribute group.
std::span<const ComponentDescriptor* const> getComponentTypes();

} // namespace ui
