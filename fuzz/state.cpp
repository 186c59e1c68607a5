// The component state stream through the bundle, as a host restores a project: setState with
// any bytes on a new instance, then getState. A restore is whole or nothing, so the stream read
// back is the 32 bytes of either the defaults or values in their ranges.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/MemoryStream.h"
#include "host/PluginInstance.h"
#include "host/PluginModule.h"

namespace {

// "1A33FC93-71F3F96A-8C48E010-C0C398DC".
constexpr unsigned char CLASS_ID[16] = {0x1A, 0x33, 0xFC, 0x93, 0x71, 0xF3, 0xF9, 0x6A,
                                        0x8C, 0x48, 0xE0, 0x10, 0xC0, 0xC3, 0x98, 0xDC};
// Minimize, Peak Hold, Upsample Rate.
constexpr double MAXIMA[3] = {1.0, 1.0, 3.0};

vst3host::PluginModule& module()
{
    static vst3host::PluginModule loaded;
    return loaded;
}

void check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    check(module().load(VANTOR_BUNDLE));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vst3host::PluginInstance instance;
    Steinberg::TUID cid;
    std::memcpy(cid, CLASS_ID, 16);
    check(instance.create(module().getFactory(), cid, nullptr));
    auto* in = new vst3host::MemoryStream(std::vector<uint8_t>(data, data + size));
    const Steinberg::tresult restored = instance.getComponent()->setState(in);
    in->release();

    auto* out = new vst3host::MemoryStream;
    check(instance.getComponent()->getState(out) == Steinberg::kResultOk);
    const std::vector<uint8_t> bytes = out->getData();
    out->release();
    check(bytes.size() == 32);
    uint32_t count = 0;
    uint32_t chunk = 0;
    double values[3];
    std::memcpy(&count, bytes.data(), 4);
    std::memcpy(values, bytes.data() + 4, 24);
    std::memcpy(&chunk, bytes.data() + 28, 4);
    check(count == 3 && chunk == 0);
    for (int i = 0; i < 3; ++i) {
        check(values[i] >= 0.0 && values[i] <= MAXIMA[i]);
        if (restored != Steinberg::kResultOk) {
            check(values[i] == 0.0);
        }
    }
    instance.destroy();
    return 0;
}
