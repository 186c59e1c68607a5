#pragma once

#include "util/RefCount.h"

namespace Steinberg {
class FUnknown;
class IPlugView;
} // namespace Steinberg

namespace plg {

class ControllerDelegate;

// What the VST3 adaptor asks for its editor: a new view. The editor view's library implements
// it (plg::ViewFactory), so that the adaptor itself links no toolkit. Main thread.
class EditorFactory : public util::RefCount {
public:
    ~EditorFactory() override = default;

    // A new view over the delegate, with the host's context (may be null); one reference for
    // the caller. Null when there is no editor.
    virtual Steinberg::IPlugView* createEditor(ControllerDelegate* delegate, Steinberg::FUnknown* hostContext) = 0;
};

} // namespace plg
