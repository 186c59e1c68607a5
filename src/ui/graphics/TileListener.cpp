/*
 * Defines TileListener's destructor out of line, with the default behaviour.
 */
#include "ui/graphics/TileListener.h"

namespace ui {

TileListener::~TileListener() = default;

} // namespace ui
