// Loads an installed VST3 bundle as a host does and prints what a host sees: the factory and its
// classes, the buses and their negotiation, the parameters with their texts, whether audio
// passes through unchanged in 32 and 64 bits, what the meter reads of a -20 dBFS sine, and the
// component state's round trip.
//
//   vst3_check BUNDLE.vst3
//
// Exits with 1 when the bundle cannot be loaded or a check fails.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/MemoryStream.h"
#include "host/PluginInstance.h"
#include "host/PluginModule.h"
#include "host/ProcessBuffers.h"
#include "plg/Vst3ControllerDelegate.h"
#include "plg/Vst3Effect.h"
#include "vst3/IUnitInfo.h"
#include "vst3/StringConvert.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

bool g_failed = false;

void check(bool ok, const char* what)
{
    std::printf("  %-44s %s\n", what, ok ? "yes" : "NO");
    g_failed = g_failed || !ok;
}

std::string text(const char16* wide)
{
    char8 narrow[512];
    utf16ToUtf8(narrow, wide, sizeof narrow);
    return narrow;
}

std::string hex(const void* data, size_t size)
{
    std::string result;
    char digits[4];
    for (size_t i = 0; i < size; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<const unsigned char*>(data)[i]);
        result += digits;
        if (i % 4 == 3 && i + 1 < size) {
            result += ' ';
        }
    }
    return result;
}

const char* resultText(tresult result)
{
    switch (result) {
    case kResultOk:
        return "kResultOk";
    case kResultFalse:
        return "kResultFalse";
    case kInvalidArgument:
        return "kInvalidArgument";
    case kNotImplemented:
        return "kNotImplemented";
    case kNoInterface:
        return "kNoInterface";
    default:
        return "error";
    }
}

void printFactory(IPluginFactory* factory)
{
    PFactoryInfo info{};
    factory->getFactoryInfo(&info);
    std::printf("Factory\n  vendor \"%s\", url \"%s\", e-mail \"%s\", flags %d\n", info.vendor, info.url, info.email,
                info.flags);
    void* object = nullptr;
    IPluginFactory2* factory2 = nullptr;
    if (factory->queryInterface(IPluginFactory2::iid, &object) == kResultOk) {
        factory2 = static_cast<IPluginFactory2*>(object);
    }
    for (int32 i = 0; i < factory->countClasses(); ++i) {
        PClassInfo2 classInfo{};
        if (factory2 != nullptr) {
            factory2->getClassInfo2(i, &classInfo);
        } else {
            factory->getClassInfo(i, reinterpret_cast<PClassInfo*>(&classInfo));
        }
        std::printf("Class %d\n  name \"%s\", category \"%s\", sub-categories \"%s\"\n", i, classInfo.name,
                    classInfo.category, classInfo.subCategories);
        std::printf("  version \"%s\", SDK \"%s\", cardinality 0x%x\n  class id %s\n", classInfo.version,
                    classInfo.sdkVersion, classInfo.cardinality, hex(classInfo.cid, 16).c_str());
    }
    if (factory2 != nullptr) {
        factory2->release();
    }
}

void printBuses(IComponent* component)
{
    std::printf("Buses\n");
    for (BusDirection direction : {kInput, kOutput}) {
        for (int32 i = 0; i < component->getBusCount(kAudio, direction); ++i) {
            BusInfo info{};
            component->getBusInfo(kAudio, direction, i, info);
            std::printf("  %s %d \"%s\": %d channels%s\n", direction == kInput ? "input" : "output", i,
                        text(info.name).c_str(), info.channelCount, info.busType == kMain ? ", main" : "");
        }
    }
}

void negotiate(IAudioProcessor* processor)
{
    struct Request {
        const char* name;
        SpeakerArrangement input;
        SpeakerArrangement output;
    };
    const Request requests[] = {{"mono", SpeakerArr::kMono, SpeakerArr::kMono},
                                {"5.1", 0x3F, 0x3F},
                                {"stereo in, mono out", SpeakerArr::kStereo, SpeakerArr::kMono},
                                {"stereo", SpeakerArr::kStereo, SpeakerArr::kStereo}};
    std::printf("Bus negotiation\n");
    for (const Request& request : requests) {
        SpeakerArrangement input = request.input;
        SpeakerArrangement output = request.output;
        const tresult result = processor->setBusArrangements(&input, 1, &output, 1);
        processor->getBusArrangement(kInput, 0, input);
        processor->getBusArrangement(kOutput, 0, output);
        std::printf("  %-20s %-13s -> input 0x%llx, output 0x%llx\n", request.name, resultText(result),
                    static_cast<unsigned long long>(input), static_cast<unsigned long long>(output));
    }
}

void printParameters(IEditController* controller)
{
    std::printf("Parameters\n");
    for (int32 i = 0; i < controller->getParameterCount(); ++i) {
        ParameterInfo info{};
        controller->getParameterInfo(i, info);
        std::printf("  %u \"%s\": default %g, range %g to %g, steps %d, flags 0x%x\n", info.id,
                    text(info.title).c_str(), controller->normalizedParamToPlain(info.id, info.defaultNormalizedValue),
                    controller->normalizedParamToPlain(info.id, 0.0), controller->normalizedParamToPlain(info.id, 1.0),
                    info.stepCount, info.flags);
        std::string texts;
        for (double normalized : {0.0, 0.5, 1.0}) {
            String128 value;
            if (controller->getParamStringByValue(info.id, normalized, value) == kResultOk) {
                texts += (texts.empty() ? "" : ", ") + std::string("\"") + text(value) + "\"";
            }
        }
        std::printf("     texts at 0, 0.5, 1: %s\n", texts.c_str());
    }
    void* object = nullptr;
    if (controller->queryInterface(IUnitInfo::iid, &object) == kResultOk) {
        auto* units = static_cast<IUnitInfo*>(object);
        for (int32 i = 0; i < units->getUnitCount(); ++i) {
            UnitInfo unit{};
            units->getUnitInfo(i, unit);
            std::printf("  unit %d \"%s\", parent %d, program list %d\n", unit.id, text(unit.name).c_str(),
                        unit.parentUnitId, unit.programListId);
        }
        units->release();
    }
}

// Processes a few blocks of a sine in each width, in place and apart, and compares.
void process(vst3host::PluginInstance& instance)
{
    std::printf("Processing (stereo, 44100 Hz, blocks of 512, 1 and 300 samples)\n");
    const int32 blocks[] = {512, 1, 300};
    for (int32 sampleSize : {kSample32, kSample64}) {
        for (bool inPlace : {false, true}) {
            bool unchanged = instance.activate(sampleSize, 44100.0, 512) == kResultOk &&
                             instance.setProcessing(true) == kResultOk;
            vst3host::ProcessBuffers buffers(sampleSize, 2, 2, 512, inPlace);
            int64_t position = 0;
            for (int32 n : blocks) {
                buffers.fillOutputs(2.0);
                for (int32 c = 0; c < 2; ++c) {
                    for (int32 j = 0; j < n; ++j) {
                        buffers.setInput(c, j, 0.5 * std::sin(0.05 * static_cast<double>(position + j) + c));
                    }
                }
                unchanged = unchanged && instance.getProcessor()->process(buffers.prepare(n)) == kResultOk;
                for (int32 c = 0; c < 2; ++c) {
                    for (int32 j = 0; j < n; ++j) {
                        unchanged = unchanged && buffers.getOutput(c, j) == buffers.getInput(c, j);
                    }
                }
                position += n;
            }
            instance.setProcessing(false);
            const std::string what = std::string(sampleSize == kSample32 ? "32-bit" : "64-bit") +
                                     (inPlace ? " in place" : " apart") + ": audio passed through unchanged";
            check(unchanged, what.c_str());
        }
    }
}

// The K-Meter's class id, "1A33FC93-71F3F96A-8C48E010-C0C398DC".
const unsigned char METER_CLASS_ID[16] = {0x1A, 0x33, 0xFC, 0x93, 0x71, 0xF3, 0xF9, 0x6A,
                                          0x8C, 0x48, 0xE0, 0x10, 0xC0, 0xC3, 0x98, 0xDC};

// A 1 kHz sine at -20 dBFS on both channels for one second at 48 kHz, then the readings of each
// channel as the editor gets them: through a controller delegate over the K-Meter's adaptor
// (which is what the component of that class is). Peaks read the amplitude, -20 dB; the
// loudness reads the sine's mean square, -20 dB, less the 0.1 dB of the meter's high-pass.
void meter(vst3host::PluginInstance& instance, const TUID cid)
{
    std::printf("Meter (1 kHz sine at -20 dBFS for 1 s, stereo, 48000 Hz; readings in dB)\n");
    if (std::memcmp(cid, METER_CLASS_ID, sizeof METER_CLASS_ID) != 0) {
        check(false, "the class is the K-Meter's");
        return;
    }
    auto* effect = static_cast<plg::Vst3Effect*>(static_cast<SingleComponentEffect*>(instance.getComponent()));
    if (!effect->isA("Vst3Plugin")) {
        check(false, "the component is the K-Meter's adaptor");
        return;
    }
    const int32 block = 480;
    bool ok = instance.activate(kSample64, 48000.0, block) == kResultOk && instance.setProcessing(true) == kResultOk;
    vst3host::ProcessBuffers buffers(kSample64, 2, 2, block, false);
    for (int64_t start = 0; ok && start < 48000; start += block) {
        for (int32 c = 0; c < 2; ++c) {
            for (int32 j = 0; j < block; ++j) {
                // Whole cycles taken out exactly, so that the crests are exactly 0.1.
                const double cycle = std::fmod(1000.0 * static_cast<double>(start + j), 48000.0) / 48000.0;
                buffers.setInput(c, j, 0.1 * std::sin(2.0 * M_PI * cycle));
            }
        }
        ok = instance.getProcessor()->process(buffers.prepare(block)) == kResultOk;
    }

    // Read while processing: stopping resets the meters.
    auto* delegate = new plg::Vst3ControllerDelegate(effect);
    const uint32_t ids[2][4] = {{1035, 1032, 1028, 1025}, {1036, 1034, 1029, 1026}};
    const double expected[4] = {-20.0, -20.0, -20.1, -20.1};
    const double tolerance[4] = {0.05, 0.05, 0.1, 0.1};
    for (int c = 0; c < 2; ++c) {
        double values[4] = {};
        for (int i = 0; i < 4; ++i) {
            uint32_t nBytes = sizeof values[i];
            const bool read = delegate->getPropertyValue(ids[c][i], &values[i], &nBytes) && nBytes == sizeof(double);
            ok = ok && read && std::fabs(values[i] - expected[i]) <= tolerance[i];
        }
        std::printf("  channel %d: peak %.2f, peak hold %.2f, loudness %.2f, loudness hold %.2f\n", c, values[0],
                    values[1], values[2], values[3]);
    }
    util::release(delegate);
    instance.setProcessing(false);
    check(ok, "readings are the sine's (peak -20, loudness -20.1)");
}

void stateRoundTrip(IComponent* component)
{
    std::printf("Component state\n");
    auto* saved = new vst3host::MemoryStream;
    const tresult got = component->getState(saved);
    std::printf("  getState %s, %zu bytes: %s\n", resultText(got), saved->getData().size(),
                hex(saved->getData().data(), saved->getData().size()).c_str());
    auto* restore = new vst3host::MemoryStream(saved->getData());
    restore->setMaxReadSize(3); // as hosts whose streams deliver short reads
    const tresult set = component->setState(restore);
    auto* again = new vst3host::MemoryStream;
    component->getState(again);
    std::printf("  setState %s (reads of at most 3 bytes)\n", resultText(set));
    check(got == kResultOk && set == kResultOk && again->getData() == saved->getData(),
          "state round trip gives the same bytes");
    saved->release();
    restore->release();
    again->release();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s BUNDLE.vst3\n", argv[0]);
        return 2;
    }
    // Line by line, so that the module's log lines on standard error fall where they happen.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    vst3host::PluginModule module;
    std::printf("Loading %s\n  library %s\n", argv[1], vst3host::PluginModule::getLibraryPath(argv[1]).c_str());
    if (!module.load(argv[1])) {
        std::printf("  failed: %s\n", module.getError().c_str());
        return 1;
    }
    std::printf("  dlopen, ModuleEntry and GetPluginFactory: ok\n");
    printFactory(module.getFactory());

    PClassInfo classInfo{};
    if (module.getFactory()->getClassInfo(0, &classInfo) != kResultOk) {
        std::printf("No class\n");
        return 1;
    }
    vst3host::PluginInstance instance;
    if (!instance.create(module.getFactory(), classInfo.cid, nullptr)) {
        std::printf("Instance: %s\n", instance.getError().c_str());
        return 1;
    }
    std::printf("Instance\n  createInstance and initialize: ok; %s\n",
                instance.isSingleComponent() ? "component and controller are one object" : "separate controller");
    printBuses(instance.getComponent());
    negotiate(instance.getProcessor());
    printParameters(instance.getController());
    process(instance);
    meter(instance, classInfo.cid);
    stateRoundTrip(instance.getComponent());

    instance.destroy();
    std::printf("Unloading\n  terminate and release: ok\n");
    const bool exited = module.unload();
    std::printf("  ModuleExit: %s\n", exited ? "true" : "false");
    g_failed = g_failed || !exited;
    std::printf("%s\n", g_failed ? "FAILED" : "All checks passed.");
    return g_failed ? 1 : 0;
}
