// The combo box's component type: the interface reader's attribute group, then the descriptor.
#include "ui/widgets/menus/ComboBoxType.h"

#include "ui/core/ElementReader.h"
#include "ui/widgets/menus/ComboBox.h"
#include "ui/widgets/menus/ComboBoxModel.h"
#include "util/Ref.h"

namespace ui {
namespace {

// The component attributes, then a new model of the element's items.
Component* readComboBox(ElementReader& element)
{
    auto* comboBox = dynamic_cast<ComboBox*>(element.create());
    if (comboBox == nullptr) {
        return nullptr;
    }
    element.applyComponentAttributes(*comboBox);
    const auto model = util::Ref<ComboBoxModel>::adopt(new ComboBoxModel());
    element.buildItems([&model](Object& item) { model->addElement(&item); });
    comboBox->setModel(model.get());
    return comboBox;
}

} // namespace

const ComponentDescriptor COMBO_BOX_TYPE = {"combo-box", &allocateComponent<ComboBox>, &readComboBox,
                                            "ui::ComboBox"};

} // namespace ui
