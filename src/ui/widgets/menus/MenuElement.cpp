/*
 * Gives the menu element interface its defaulted destructor, out of line.
 */
#include "ui/widgets/menus/MenuElement.h"

namespace ui {

MenuElement::~MenuElement() = default;

} // namespace ui
