#include "ui/graphics/Icon.h"

namespace ui {

Icon::~Icon() = default;

} // namespace ui
