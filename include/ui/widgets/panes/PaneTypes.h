/*
 * Declares descriptors that all including sources share as single objects; namespace-scope const
 * is file-local by default, so the defining source must see these extern declarations or linking
 * fails.
 */
#pragma once

#include "ui/core/ComponentDescriptor.h"

namespace ui {

// The panes family's component types.
extern const ComponentDescriptor BOX_TYPE;
extern const ComponentDescriptor FILLER_TYPE;
// Both glues and the rigid area have descriptors separate from FILLER_TYPE, though Box's factories
// return a Filler for all three.
extern const ComponentDescriptor HORIZONTAL_GLUE_TYPE;
extern const ComponentDescriptor LAYERED_PANE_TYPE;
extern const ComponentDescriptor PANEL_TYPE;
extern const ComponentDescriptor RIGID_AREA_TYPE;
extern const ComponentDescriptor SCROLL_PANE_TYPE;
extern const ComponentDescriptor SEPARATOR_TYPE;
extern const ComponentDescriptor TABBED_PANE_TYPE;
extern const ComponentDescriptor VERTICAL_GLUE_TYPE;
extern const ComponentDescriptor VIEWPORT_TYPE;

} // namespace ui
