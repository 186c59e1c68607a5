/* Script module vantor: the product's controller, level meter, its model and look, the
   product's enumerations, the facts of each K-System scale (getKScaleFacts), the upsampling
   rates' labels (getUpsampleRateLabel), the reading floor and the editor's size. Opened after
   util, plg and ui. */
%module vantor

%include "runtime.i"

%{
#include "product/AverageType.h"
#include "product/KScale.h"
#include "product/Reading.h"
#include "product/UpsampleRate.h"
#include "product/editor/Controller.h"
#include "product/editor/EditorSize.h"
#include "product/editor/LevelMeter.h"
#include "product/editor/LevelMeterModel.h"
#include "product/editor/LevelMeterUi.h"

namespace vantor {
// The enumerations' values in declaration order, for scripts, from their lists.
#define VANTOR_VALUE(name, value) name,
AverageType AVERAGE_TYPE[AVERAGE_TYPE__count] = {VANTOR_AVERAGE_TYPES(VANTOR_VALUE)};
KScale KSCALE[KSCALE__count] = {VANTOR_KSCALES(VANTOR_VALUE)};
UpsampleRate UPSAMPLE_RATE[UPSAMPLE_RATE__count] = {VANTOR_UPSAMPLE_RATES(VANTOR_VALUE)};
#undef VANTOR_VALUE
}
%}

%include <stdint.i>

/* The base classes come from modules util, plg and ui, opened first. The wrapper casts between
   every class of ui, so it sees the headers of that module's classes (listed at configure time,
   src/ui/document/CMakeLists.txt). */
%{
#include "ui_module_headers.h"
%}
%import "util.i"
%import "plg.i"
%import "ui.i"
%import "ui/base/VerticalAlignment.h"

%rename(VantorController) vantor::Controller;
%ignore vantor::KSCALE_FACTS;
%ignore vantor::NO_READING;
%immutable vantor::KScaleFacts::label;
%immutable vantor::KScaleFacts::reference;
%immutable vantor::KScaleFacts::headroom;
%immutable vantor::KScaleFacts::noiseLevel;
%immutable vantor::READING_FLOOR;
%immutable vantor::EDITOR_WIDTH;
%immutable vantor::EDITOR_HEIGHT;
%ignore vantor::LevelMeterUi::Layout;
%ignore vantor::LevelMeterUi::layout;
%ignore vantor::LevelMeterUi::levelToPixel;

%include "product/AverageType.h"
%include "product/KScale.h"
%include "product/Reading.h"
%include "product/UpsampleRate.h"
%include "product/editor/Controller.h"
%include "product/editor/EditorSize.h"
%include "product/editor/LevelMeterModel.h"
%include "product/editor/LevelMeter.h"
%include "product/editor/LevelMeterUi.h"

namespace vantor {
AverageType AVERAGE_TYPE[AVERAGE_TYPE__count];
KScale KSCALE[KSCALE__count];
UpsampleRate UPSAMPLE_RATE[UPSAMPLE_RATE__count];
}
