// The windows' and the option pane's component types: allocators, then the descriptors.
#include "ui/widgets/dialogs/DialogTypes.h"

#include "ui/widgets/dialogs/OptionPane.h"
#include "ui/widgets/windows/Dialog.h"
#include "ui/widgets/windows/Frame.h"
#include "ui/widgets/windows/Window.h"

namespace ui {
namespace {

// No owner, no title, modal.
Component* allocateDialog(void** object)
{
    // The cast picks the constructor with a NativePanel owner, as Dialog can also be made with a
    // Window owner.
    auto* dialog = new Dialog(static_cast<NativePanel*>(nullptr), nullptr, true);
    // The address is stored from the Dialog pointer, not from the returned Component pointer, so a
    // reader must cast it back to Dialog.
    if (object != nullptr) {
        *object = dialog;
    }
    return dialog;
}

Component* allocateOptionPane(void** object)
{
    // The cast picks the text constructor over the one for components. Null text leaves the
    // message panel empty, and the default option type gives a lone OK button.
    auto* pane = new OptionPane(static_cast<const char*>(nullptr), MESSAGE_TYPE_PLAIN, OPTION_TYPE_DEFAULT, nullptr);
    if (object != nullptr) {
        *object = pane;
    }
    return pane;
}

} // namespace

const ComponentDescriptor DIALOG_TYPE = {"dialog", &allocateDialog, nullptr, "ui::Dialog"};
const ComponentDescriptor FRAME_TYPE = {"frame", &allocateComponent<Frame>, nullptr, "ui::Frame"};
const ComponentDescriptor OPTION_PANE_TYPE = {"option-pane", &allocateOptionPane, nullptr, "ui::OptionPane"};
const ComponentDescriptor WINDOW_TYPE = {"window", &allocateComponent<Window>, nullptr, "ui::Window"};

} // namespace ui
