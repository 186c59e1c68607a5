/*
 * Binds the tag "level-meter" to the ui::allocateComponent instance that makes a LevelMeter.
 */
#include "product/editor/LevelMeterType.h"

#include "product/editor/LevelMeter.h"

namespace vantor {

const ui::ComponentDescriptor LEVEL_METER_TYPE = {
    "level-meter", &ui::allocateComponent<LevelMeter>, nullptr, "vantor::LevelMeter"};

} // namespace vantor
