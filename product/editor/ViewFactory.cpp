#include "product/editor/ViewFactory.h"

#include <cstring>

#include "bindings/modules.h"
#include "bindings/state.h"
#include "product/editor/Controller.h"
#include "product/editor/EditorSize.h"
#include "product/editor/LevelMeterType.h"
#include "ui/document/Document.h"
#include "ui/document/XmlReader.h"
#include "util/MallocText.h"
#include "util/Ref.h"
#include "util/text.h"

extern "C" int luaopen_vantor(lua_State* L);

namespace vantor {

ui::Document* ViewFactory::createDocument(ui::NativePeerType peerType, plg::ControllerDelegate* delegate)
{
    // Held here until the interface is read, whether the document keeps it or not.
    const auto controller = util::Ref<Controller>::adopt(new Controller(delegate));
    auto* document = new ui::Document(peerType);
    if (lua_State* L = document->getState()) {
        bindings::openModule(L, luaopen_plg);
        bindings::openModule(L, luaopen_vantor);
        document->bindGlobal("controller", bindings::findClassTypeName(L, "vantor::Controller"), controller.get());
    }
    document->addResource(controller.get());
    document->registerComponentType(LEVEL_METER_TYPE);
    // A missing or broken interface file leaves what was built; the reader logs why.
    if (const char* folder = controller->getDataDirectory()) {
        const util::MallocText path(util::append(strdup(folder), "interface.xml"));
        ui::XmlReader(path.get(), document).read();
    }
    return document;
}

ui::Dimension ViewFactory::getPreferredSize() { return ui::Dimension(EDITOR_WIDTH, EDITOR_HEIGHT); }

} // namespace vantor
