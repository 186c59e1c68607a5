/* Named values of the ui module that its headers do not give scripts as they stand: the
   alignments' array, the event ids as constants, and the adjustment family's two slots. Included
   by ui.i before the events' header. */

%{
#include "ui/base/Alignment.h"

namespace ui {
Alignment ALIGNMENT[5] = {ALIGN_BOTTOM, ALIGN_CENTER, ALIGN_LEFT, ALIGN_RIGHT, ALIGN_TOP};
}
%}

%include "ui/base/Alignment.h"
namespace ui {
Alignment ALIGNMENT[5];
}

/* Event ids are constants, like the members of the event-type enumerations. */
%define BINDINGS_EVENT_ID(NAME)
%ignore ui::NAME;
%constant uint32_t NAME = ui::NAME;
%enddef
BINDINGS_EVENT_ID(ACTION_EVENT)
BINDINGS_EVENT_ID(CHANGE_EVENT)
BINDINGS_EVENT_ID(LIST_SELECTION_EVENT)
BINDINGS_EVENT_ID(PROPERTY_CHANGE_EVENT)
BINDINGS_EVENT_ID(ACTION_EVENT__first)
BINDINGS_EVENT_ID(ACTION_EVENT__last)
BINDINGS_EVENT_ID(ADJUSTMENT_EVENT__first)
BINDINGS_EVENT_ID(ADJUSTMENT_EVENT__last)
BINDINGS_EVENT_ID(CHANGE_EVENT__first)
BINDINGS_EVENT_ID(CHANGE_EVENT__last)
BINDINGS_EVENT_ID(COMPONENT_EVENT__first)
BINDINGS_EVENT_ID(COMPONENT_EVENT__last)
BINDINGS_EVENT_ID(FOCUS_EVENT__first)
BINDINGS_EVENT_ID(FOCUS_EVENT__last)
BINDINGS_EVENT_ID(ITEM_EVENT__first)
BINDINGS_EVENT_ID(ITEM_EVENT__last)
BINDINGS_EVENT_ID(LIST_DATA_EVENT__first)
BINDINGS_EVENT_ID(LIST_DATA_EVENT__last)
BINDINGS_EVENT_ID(LIST_SELECTION_EVENT__first)
BINDINGS_EVENT_ID(LIST_SELECTION_EVENT__last)
BINDINGS_EVENT_ID(KEY_EVENT__first)
BINDINGS_EVENT_ID(KEY_EVENT__last)
BINDINGS_EVENT_ID(MOUSE_EVENT__first)
BINDINGS_EVENT_ID(MOUSE_EVENT__last)
BINDINGS_EVENT_ID(PROPERTY_CHANGE_EVENT__first)
BINDINGS_EVENT_ID(PROPERTY_CHANGE_EVENT__last)
BINDINGS_EVENT_ID(WINDOW_EVENT__first)
BINDINGS_EVENT_ID(WINDOW_EVENT__last)

/* Scripts count the adjustment family in two slots, as its array holds them: its one id, then 0. */
%ignore ui::ADJUSTMENT_EVENT_TYPE__count;
%constant int32_t ADJUSTMENT_EVENT_TYPE__count = 2;
