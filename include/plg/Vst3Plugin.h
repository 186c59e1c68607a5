#pragma once

// The VST3 adaptor over the leaf plug-in class P (a plg::Plugin<P> with its bundle paths)
// and the leaf view factory F: what depends on them. The rest is Vst3PluginBase.

#include "plg/Vst3PluginBase.h"
#include "util/Log.h"

namespace plg {

template <class P, class F>
class Vst3Plugin : public Vst3PluginBase {
public:
    // The factory's create function: a new adaptor as the caller's audio processor reference.
    static Steinberg::FUnknown* createInstance(void*)
    {
        UTIL_LOG(util::LOG_LEVEL_DEBUG) << "Vst3Plugin::createInstance";
        return static_cast<Steinberg::Vst::IAudioProcessor*>(new Vst3Plugin);
    }

    Vst3Plugin() : Vst3PluginBase(new F) {}

    // Main thread. Null before initialize and after terminate.
    P* getPlugin() const { return static_cast<P*>(m_plugin); }
    F* getViewFactory() const { return static_cast<F*>(m_viewFactory.get()); }

    OBJ_METHODS(Vst3Plugin, SingleComponentEffect)

protected:
    PluginBase* createPlugin() override { return new P; }
};

} // namespace plg
