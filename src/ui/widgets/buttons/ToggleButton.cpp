/*
 * Turns pointer input on a button into changes of its model's selected state. A release flips the
 * selection of an armed model, while a drag arms or disarms it as the pointer moves in and out of
 * the button. Without a model, both handlers leave the event to AbstractButton.
 */
#include "ui/widgets/buttons/ToggleButton.h"

#include "ui/core/MouseEvent.h"
#include "ui/widgets/buttons/ButtonBorder.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/buttons/ButtonUi.h"
#include "util/Ref.h"

namespace ui {

ToggleButton::ToggleButton(const char* text) : AbstractButton(text)
{
    setUi(util::Ref<ButtonUi>::adopt(new ButtonUi()).get());
    setBorder(util::Ref<ButtonBorder>::adopt(new ButtonBorder()).get());
}

ToggleButton::~ToggleButton() = default;

void ToggleButton::processMouseEvent(MouseEvent& event)
{
    ButtonModel* model = getModel();
    if (model == nullptr) {
        AbstractButton::processMouseEvent(event);
        return;
    }
    // A listener may drop the model while it is told.
    const util::Ref<ButtonModel> keepModel(model);
    if (!trackPointer(event, *model) && event.getId() == MOUSE_EVENT_TYPE_RELEASED) {
        if (model->isArmed()) {
            // The state flips before the listeners are told, so a listener that asks the model
            // sees the new value.
            model->setSelected(!model->isSelected());
            fireActionPerformed();
        }
        model->setArmed(false);
        event.consume();
    }
    if (!event.isConsumed()) {
        AbstractButton::processMouseEvent(event);
    }
}

void ToggleButton::processMouseMotionEvent(MouseEvent& event)
{
    ButtonModel* model = getModel();
    if (model == nullptr || event.getId() != MOUSE_EVENT_TYPE_DRAGGED) {
        AbstractButton::processMouseMotionEvent(event);
        return;
    }
    const util::Ref<ButtonModel> keepModel(model);
    const int32_t x = event.getX();
    const int32_t y = event.getY();
    // The bounds are half open: at a width of 80, x = 79 arms the model and x = 80 disarms it.
    model->setArmed(x >= 0 && x < getWidth() && y >= 0 && y < getHeight());
    event.consume();
}

} // namespace ui
