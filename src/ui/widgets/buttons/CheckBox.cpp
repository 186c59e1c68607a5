/*
 * A toggle button that starts with an empty border of 5 on each side and a CheckBoxUi as its
 * delegate.
 */
#include "ui/widgets/buttons/CheckBox.h"

#include "ui/core/EmptyBorder.h"
#include "ui/widgets/buttons/CheckBoxUi.h"
#include "util/Ref.h"

namespace ui {

CheckBox::CheckBox(const char* text) : ToggleButton(text)
{
    setBorder(util::Ref<EmptyBorder>::adopt(new EmptyBorder(5, 5, 5, 5)).get());
    setUi(util::Ref<CheckBoxUi>::adopt(new CheckBoxUi()).get());
}

CheckBox::~CheckBox() = default;

} // namespace ui
