/*
 * Creates VST3 editor views that build their documents through this factory.
 */
#include "plg/view/ViewFactory.h"

#include "plg/view/Vst3View.h"

namespace plg {

Steinberg::IPlugView* ViewFactory::createEditor(ControllerDelegate* delegate, Steinberg::FUnknown* hostContext)
{
    auto* view = new Vst3View(delegate, this);
    // Needed before attached(), which may query it for the host's run loop.
    view->setHostContext(hostContext);
    return view;
}

} // namespace plg
