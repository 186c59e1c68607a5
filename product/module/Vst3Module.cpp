// The plug-in module: the product's plug-in in the VST3 adaptor.

#include <type_traits>

#include "plg/Vst3Factory.h"
#include "plg/Vst3Plugin.h"
#include "product/Vst3Plugin.h"
#include "product/Vst3ViewFactory.h"

namespace {

// While the product's plug-in has no kernels of its own, the module's kernels pass the audio
// through; once it has, the module uses the product's plug-in as it is.
class PassThroughKernel : public plg::Kernel<double> {
public:
    void process(const double* in, double* out, uint32_t frames, uint32_t stride, bool*) override
    {
        if (in != out) {
            for (uint32_t j = 0; j < frames; ++j) {
                out[static_cast<size_t>(j) * stride] = in[static_cast<size_t>(j) * stride];
            }
        }
    }
    void requestReset() override {}
};

class PassThroughVst3Plugin : public Vst3Plugin {
public:
    plg::Kernel<double>* createKernel(double) override { return new PassThroughKernel; }
};

using ModulePlugin = std::conditional_t<std::is_abstract_v<Vst3Plugin>, PassThroughVst3Plugin, Vst3Plugin>;
using ModuleAdaptor = plg::Vst3Plugin<ModulePlugin, Vst3ViewFactory>;

} // namespace

PLG_VST3_MODULE(ModuleAdaptor)
