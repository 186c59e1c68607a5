#include "ui/widgets/MenuElement.h"

namespace ui {

MenuElement::~MenuElement() = default;

} // namespace ui
