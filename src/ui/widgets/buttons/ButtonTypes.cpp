// The buttons family's component types: the interface reader's attribute groups, then the
// descriptors.
#include "ui/widgets/buttons/ButtonTypes.h"

#include <string>

#include "ui/core/ElementReader.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/ImageIcon.h"
#include "ui/widgets/buttons/Button.h"
#include "ui/widgets/buttons/ButtonModel.h"
#include "ui/widgets/buttons/CheckBox.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/buttons/ToggleButton.h"
#include "util/Ref.h"

namespace ui {
namespace {

// --- values ---

const ElementReader::Word HORIZONTAL_WORDS[] = {
    {"left", ALIGN_HORIZONTAL_LEFT}, {"right", ALIGN_HORIZONTAL_RIGHT}, {"center", ALIGN_HORIZONTAL_CENTER}};
// The number of entries is passed by hand as 3 in readVertical, as it is for the horizontal words,
// so a new word needs that number raised too.
const ElementReader::Word VERTICAL_WORDS[] = {
    {"top", ALIGN_VERTICAL_TOP}, {"bottom", ALIGN_VERTICAL_BOTTOM}, {"center", ALIGN_VERTICAL_CENTER}};

// The cast back is sound as long as the table and the default hold nothing but HorizontalAlignment
// values.
HorizontalAlignment readHorizontal(ElementReader& element, const char* name, HorizontalAlignment current)
{
    return static_cast<HorizontalAlignment>(element.readWord(name, HORIZONTAL_WORDS, 3, current));
}

VerticalAlignment readVertical(ElementReader& element, const char* name, VerticalAlignment current)
{
    return static_cast<VerticalAlignment>(element.readWord(name, VERTICAL_WORDS, 3, current));
}

// The image of the attribute as a new icon; null, leaving the icon as it was, when the attribute
// yields no image (absent, or a file that failed to load, which the reader logs).
template <class Widget>
void readIcon(ElementReader& element, const char* name, Widget& widget, void (Widget::*set)(Icon*))
{
    // The temporary Ref lets go of the icon at the end of the statement, so the icon lives on only
    // by the reference that the setter keeps.
    if (const util::Ref<Image> image = element.readImage(name)) {
        (widget.*set)(util::Ref<ImageIcon>::adopt(new ImageIcon(image.get())).get());
    }
}

// A text attribute whose default is the current text, which may be none: an absent attribute
// leaves none as none.
std::string readOptionalText(ElementReader& element, const char* name, const char* current)
{
    // No text is handed over as an empty one, and the result alone cannot tell the two apart;
    // applyText therefore looks at current once more.
    return element.readText(name, current != nullptr ? current : "");
}

// Serves both a button's action command and the text of buttons and labels: the getter's result
// comes in as current and the matching setter as a member pointer.
template <class Widget>
void applyText(ElementReader& element, const char* name, Widget& widget, const char* current,
               void (Widget::*set)(const char*))
{
    // An own copy, since current may point into the very string that the setter is about to
    // replace.
    const std::string text = readOptionalText(element, name, current);
    // With no current text, an empty result is not set, so null does not turn into "". With a
    // current text such as "OK", an empty result is passed on and leaves the text empty.
    if (current != nullptr || !text.empty()) {
        (widget.*set)(text.c_str());
    }
}

// A disabled model ignores setSelected, and the enabled attribute comes first: a file's disabled
// button that says it is selected is selected all the same.
void applySelected(AbstractButton& button, bool selected)
{
    ButtonModel* model = button.getModel();
    // A state that already fits ends here, which also spares a disabled model the detour below and
    // its change events.
    if (model == nullptr || model->isSelected() == selected) {
        return;
    }
    if (model->isEnabled()) {
        model->setSelected(selected);
        return;
    }
    // The order is what makes this work: setSelected takes effect only while the model is enabled,
    // and setEnabled(false) clears armed, pressed and rollover but not selected. A disabled,
    // unselected model goes through enabled, then selected, then disabled again, and its listeners
    // hear of each of the three steps.
    model->setEnabled(true);
    model->setSelected(selected);
    model->setEnabled(false);
}

// --- attribute groups ---

// The component attributes, then each button setting, its current value as the default.
void applyButtonAttributes(ElementReader& element, AbstractButton& button)
{
    element.applyComponentAttributes(button);
    applyText(element, "action-command", button, button.getActionCommand(), &AbstractButton::setActionCommand);
    readIcon(element, "disabled-icon", button, &AbstractButton::setDisabledIcon);
    readIcon(element, "disabled-selected-icon", button, &AbstractButton::setDisabledSelectedIcon);
    button.setHorizontalAlignment(readHorizontal(element, "horizontal-alignment", button.getHorizontalAlignment()));
    button.setHorizontalTextAlignment(
        readHorizontal(element, "horizontal-text-alignment", button.getHorizontalTextAlignment()));
    readIcon(element, "icon", button, &AbstractButton::setIcon);
    button.setIconTextGap(element.readInteger("icon-text-gap", button.getIconTextGap()));
    // The whole margin is read first and serves as the default for the single sides, so a side's
    // own attribute wins: a margin of 2 all round with a margin-left of 8 gives 8 on the left and
    // 2 elsewhere. The setter is called once, with the finished value, so listeners do not see a
    // half-read margin.
    Insets margin = element.readInsets("margin", button.getMargin());
    margin.top = element.readInteger("margin-top", margin.top);
    margin.left = element.readInteger("margin-left", margin.left);
    margin.right = element.readInteger("margin-right", margin.right);
    margin.bottom = element.readInteger("margin-bottom", margin.bottom);
    button.setMargin(margin);
    readIcon(element, "pressed-icon", button, &AbstractButton::setPressedIcon);
    button.setRolloverEnabled(element.readBoolean("rollover-enabled", button.isRolloverEnabled()));
    readIcon(element, "rollover-icon", button, &AbstractButton::setRolloverIcon);
    readIcon(element, "rollover-selected-icon", button, &AbstractButton::setRolloverSelectedIcon);
    applySelected(button, element.readBoolean("selected", button.isSelected()));
    readIcon(element, "selected-icon", button, &AbstractButton::setSelectedIcon);
    applyText(element, "text", button, button.getText(), &AbstractButton::setText);
    button.setVerticalAlignment(readVertical(element, "vertical-alignment", button.getVerticalAlignment()));
    button.setVerticalTextAlignment(
        readVertical(element, "vertical-text-alignment", button.getVerticalTextAlignment()));
}

// One reader for the three button types, whose attributes are the same; only the class expected
// from the element differs.
template <class Widget>
Component* readButton(ElementReader& element)
{
    // Null both when create gives nothing and when it gives a component of another class; no
    // attribute is applied then.
    auto* button = dynamic_cast<Widget*>(element.create());
    if (button == nullptr) {
        return nullptr;
    }
    applyButtonAttributes(element, *button);
    return button;
}

// A label takes part of the button's attributes: texts, alignments and two icons, but no action
// command, selection, margin or rollover settings, and so it needs neither a model nor
// applySelected.
Component* readLabel(ElementReader& element)
{
    auto* label = dynamic_cast<Label*>(element.create());
    if (label == nullptr) {
        return nullptr;
    }
    element.applyComponentAttributes(*label);
    readIcon(element, "disabled-icon", *label, &Label::setDisabledIcon);
    label->setHorizontalAlignment(readHorizontal(element, "horizontal-alignment", label->getHorizontalAlignment()));
    label->setHorizontalTextAlignment(
        readHorizontal(element, "horizontal-text-alignment", label->getHorizontalTextAlignment()));
    readIcon(element, "icon", *label, &Label::setIcon);
    label->setIconTextGap(element.readInteger("icon-text-gap", label->getIconTextGap()));
    // As with a button, a label that has no text and gets none from the element keeps null instead
    // of an empty text.
    applyText(element, "text", *label, label->getText(), &Label::setText);
    label->setVerticalAlignment(readVertical(element, "vertical-alignment", label->getVerticalAlignment()));
    label->setVerticalTextAlignment(
        readVertical(element, "vertical-text-alignment", label->getVerticalTextAlignment()));
    return label;
}

} // namespace

// --- descriptors ---

const ComponentDescriptor BUTTON_TYPE = {"button", &allocateComponent<Button>, &readButton<Button>, "ui::Button"};
// The class given to allocateComponent and the one given to readButton must agree, or the reader's
// cast fails and the element yields no component.
const ComponentDescriptor CHECK_BOX_TYPE = {
    "check-box", &allocateComponent<CheckBox>, &readButton<CheckBox>, "ui::CheckBox"};
// Uses its own reader, because Label is not handled as an AbstractButton.
const ComponentDescriptor LABEL_TYPE = {"label", &allocateComponent<Label>, &readLabel, "ui::Label"};
const ComponentDescriptor TOGGLE_BUTTON_TYPE = {
    "toggle-button", &allocateComponent<ToggleButton>, &readButton<ToggleButton>, "ui::ToggleButton"};

} // namespace ui
