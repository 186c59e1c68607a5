// The text field's component type: the interface reader's attribute group, then the descriptor.
#include "ui/widgets/text/TextFieldType.h"

#include <string>

#include "ui/core/ElementReader.h"
#include "ui/widgets/text/TextField.h"

namespace ui {
namespace {

const ElementReader::Word HORIZONTAL_ALIGNMENT_WORDS[] = {
    {"left", ALIGN_HORIZONTAL_LEFT}, {"right", ALIGN_HORIZONTAL_RIGHT}, {"center", ALIGN_HORIZONTAL_CENTER}};

// The component attributes, then the field's own; each default is the field's current value.
Component* readTextField(ElementReader& element)
{
    auto* field = dynamic_cast<TextField*>(element.create());
    if (field == nullptr) {
        return nullptr;
    }
    element.applyComponentAttributes(*field);
    field->setCaretColor(element.readColor("caret-color", field->getCaretColor()));
    field->setColumnCount(element.readInteger("column-count", field->getColumnCount()));
    const std::string echo = element.readText("echo-char", std::string(1, field->getEchoChar()));
    if (!echo.empty()) {
        field->setEchoChar(echo[0]);
    }
    field->setHorizontalAlignment(static_cast<HorizontalAlignment>(
        element.readWord("horizontal-alignment", HORIZONTAL_ALIGNMENT_WORDS, 3, field->getHorizontalAlignment())));
    field->setScrollOffset(element.readInteger("scroll-offset", field->getScrollOffset()));
    field->setText(element.readText("text", field->getText()).c_str());
    return field;
}

} // namespace

const ComponentDescriptor TEXT_FIELD_TYPE = {"text-field", &allocateComponent<TextField>, &readTextField,
                                             "ui::TextField"};

} // namespace ui
