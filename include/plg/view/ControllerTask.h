#pragma once

#include "plg/ControllerDelegate.h"
#include "ui/base/Object.h"
#include "util/Ref.h"

namespace plg {

// Periodic main-thread work of a plug-in of class T, with the controller delegate in hand. A
// timer holds it while it runs; it keeps the delegate alive, not the plug-in.
template <class T>
class ControllerTask : public ui::Object {
public:
    ControllerTask(T* plugin, ControllerDelegate* delegate) : m_plugin(plugin), m_delegate(delegate) {}

    // Main thread, one tick.
    virtual void run() { m_plugin->runControllerTask(m_delegate.get()); }

private:
    T* m_plugin;
    util::Ref<ControllerDelegate> m_delegate;
};

} // namespace plg
