// The plug-in module: the product's plug-in in the VST3 adaptor.

#include "plg/Vst3Factory.h"
#include "plg/Vst3Plugin.h"
#include "product/Vst3Plugin.h"
#include "product/editor/Vst3ViewFactory.h"

namespace {

using ModuleAdaptor = plg::Vst3Plugin<Vst3Plugin, Vst3ViewFactory>;

} // namespace

PLG_VST3_MODULE(ModuleAdaptor)
