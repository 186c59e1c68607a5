// The lists family's component types: the interface reader's attribute group, then the
// descriptor.
#include "ui/widgets/lists/ListTypes.h"

#include "ui/core/ElementReader.h"
#include "ui/widgets/lists/DefaultListModel.h"
#include "ui/widgets/lists/List.h"
#include "util/Ref.h"

namespace ui {
namespace {

// The component attributes, then a new model of the element's items.
Component* readList(ElementReader& element)
{
    auto* list = dynamic_cast<List*>(element.create());
    if (list == nullptr) {
        return nullptr;
    }
    element.applyComponentAttributes(*list);
    const auto model = util::Ref<DefaultListModel>::adopt(new DefaultListModel());
    element.buildItems([&model](Object& item) { model->addElement(&item); });
    list->setModel(model.get());
    return list;
}

} // namespace

const ComponentDescriptor LIST_TYPE = {"list", &allocateComponent<List>, &readList, "ui::List"};

} // namespace ui
