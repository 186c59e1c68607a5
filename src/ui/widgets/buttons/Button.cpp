/*
 * Turns mouse events into model changes for a push button: a press arms it, dragging out of and
 * into its bounds disarms and arms it, and a release while armed fires the action. The action
 * itself is not fired here; it follows from the model's change event in
 * AbstractButton::stateChanged. Without a model, events go straight to the base class.
 */
#include "ui/widgets/buttons/Button.h"

#include "ui/core/MouseEvent.h"
#include "ui/widgets/buttons/ButtonBorder.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/buttons/ButtonUi.h"
#include "util/Ref.h"

namespace ui {

Button::Button(const char* text) : AbstractButton(text)
{
    // The temporary Ref gives up its reference at the end of the statement, so the delegate lives
    // on by the one setUi takes; the border below works the same way.
    setUi(util::Ref<ButtonUi>::adopt(new ButtonUi()).get());
    setBorder(util::Ref<ButtonBorder>::adopt(new ButtonBorder()).get());
}

Button::~Button() = default;

void Button::processMouseEvent(MouseEvent& event)
{
    ButtonModel* model = getModel();
    if (model == nullptr) {
        AbstractButton::processMouseEvent(event);
        return;
    }
    // A listener may drop the model while it is told.
    const util::Ref<ButtonModel> keepModel(model);
    if (!trackPointer(event, *model) && event.getId() == MOUSE_EVENT_TYPE_RELEASED) {
        // Pressed and armed together make stateChanged fire the action, once.
        if (model->isArmed()) {
            model->setPressed(true);
            model->setPressed(false);
        }
        // Disarmed last: stateChanged needs the button still armed when pressed turns true. A
        // release after dragging out finds it unarmed and fires nothing.
        model->setArmed(false);
        event.consume();
    }
    if (!event.isConsumed()) {
        AbstractButton::processMouseEvent(event);
    }
}

void Button::processMouseMotionEvent(MouseEvent& event)
{
    ButtonModel* model = getModel();
    if (model == nullptr || event.getId() != MOUSE_EVENT_TYPE_DRAGGED) {
        AbstractButton::processMouseMotionEvent(event);
        return;
    }
    const util::Ref<ButtonModel> keepModel(model);
    const Point location = getLocation();
    // The event's position is relative to the button, while contains is given it shifted by the
    // button's location: at location (100, 50), an event at (5, 5) is tested as (105, 55).
    model->setArmed(contains(Point(event.getX() + location.x, event.getY() + location.y)));
    event.consume();
}

} // namespace ui
