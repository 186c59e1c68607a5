// The dial's component type: the interface reader's attribute group for it, then the descriptor.
#include "ui/widgets/buttons/DialType.h"

#include <string>

#include "ui/core/ElementReader.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/ImageIcon.h"
#include "ui/widgets/buttons/Dial.h"
#include "util/Ref.h"

namespace ui {
namespace {

using IconSetter = void (Dial::*)(int32_t tick, Icon* icon);

// The image attribute as the tick's icon; an attribute without an image leaves the icon as it is.
void readTickIcon(ElementReader& element, const char* name, Dial& dial, IconSetter set, int32_t tick)
{
    if (const util::Ref<Image> image = element.readImage(name)) {
        (dial.*set)(tick, util::Ref<ImageIcon>::adopt(new ImageIcon(image.get())).get());
    }
}

// One "tick" element: a new tick after the others, with its angle, its icons and its selection.
// False when the dial refuses another tick (logged by its model).
bool readTick(ElementReader& element, Dial& dial)
{
    const uint32_t tick = dial.getTickCount();
    dial.setTickCount(tick + 1);
    if (dial.getTickCount() != tick + 1) {
        return false;
    }
    const auto index = static_cast<int32_t>(tick);
    dial.setTickAngle(index, static_cast<float>(element.readReal("angle", 0.0)));
    readTickIcon(element, "disabled-icon", dial, &Dial::setDisabledIcon, index);
    readTickIcon(element, "icon", dial, &Dial::setIcon, index);
    readTickIcon(element, "pressed-icon", dial, &Dial::setPressedIcon, index);
    readTickIcon(element, "rollover-icon", dial, &Dial::setRolloverIcon, index);
    if (element.readBoolean("selected", false)) {
        dial.setSelectedTick(index);
    }
    return true;
}

// The component attributes, the action command and rollover, then the ticks in order.
Component* readDial(ElementReader& element)
{
    auto* dial = dynamic_cast<Dial*>(element.create());
    if (dial == nullptr) {
        return nullptr;
    }
    element.applyComponentAttributes(*dial);
    const char* command = dial->getActionCommand();
    const std::string read = element.readText("action-command", command != nullptr ? command : "");
    if (command != nullptr || !read.empty()) {
        dial->setActionCommand(read.c_str());
    }
    dial->setRolloverEnabled(element.readBoolean("rollover-enabled", dial->isRolloverEnabled()));
    bool accepted = true;
    element.forEachChild("tick", [&](ElementReader& tick) {
        if (accepted) {
            accepted = readTick(tick, *dial);
        }
    });
    return dial;
}

} // namespace

const ComponentDescriptor DIAL_TYPE = {"dial", &allocateComponent<Dial>, &readDial, "ui::Dial"};

} // namespace ui
