// Loads an installed VST3 bundle as a host does and prints what a host sees: the factory and its
// classes, the buses and their negotiation, the parameters with their texts, whether audio
// passes through unchanged in 32 and 64 bits, what the meter reads of a -20 dBFS sine, the
// component state's round trip, and the editor: opened in a window of ours as a Linux host opens
// it (on an Xvfb of our own when DISPLAY is not set), shown a second of a test signal, and
// written as a PNG picture.
//
//   vst3_check BUNDLE.vst3 [PICTURE.png]
//
// The picture goes to PICTURE.png, by default "vst3_check-editor.png" in the temporary folder.
// Without an X server the editor is skipped (and said so). Exits with 1 when the bundle cannot be
// loaded or a check fails.

#include <png.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/HostRunLoop.h"
#include "host/MemoryStream.h"
#include "host/PlugFrame.h"
#include "host/PluginInstance.h"
#include "host/PluginModule.h"
#include "host/ProcessBuffers.h"
#include "host/XvfbServer.h"
#include "platform/X11ErrorTrap.h"
#include "plg/Vst3ControllerDelegate.h"
#include "plg/Vst3Effect.h"
#include "util/Ref.h"
#include "vst3/IPlugView.h"
#include "vst3/IUnitInfo.h"
#include "vst3/StringConvert.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
    const auto delegate = util::Ref<plg::Vst3ControllerDelegate>::adopt(new plg::Vst3ControllerDelegate(effect));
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


// An RGB picture (0xRRGGBB pixels, row by row) as a PNG file.
bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
            row[static_cast<size_t>(x) * 3] = static_cast<png_byte>(pixel >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(pixel >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Pink-ish noise: white noise from a fixed seed through three one-pole low-passes whose sum
// falls by about 3 dB per octave over the audio band.
class PinkNoise {
public:
    double next()
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        const double white = static_cast<double>(m_state >> 11) / 9007199254740992.0 * 2.0 - 1.0;
        m_b0 = 0.99765 * m_b0 + white * 0.0990460;
        m_b1 = 0.96300 * m_b1 + white * 0.2965164;
        m_b2 = 0.57000 * m_b2 + white * 1.0526913;
        return m_b0 + m_b1 + m_b2 + white * 0.1848;
    }

private:
    uint64_t m_state = 0x853c49e6748fea9bull;
    double m_b0 = 0.0;
    double m_b1 = 0.0;
    double m_b2 = 0.0;
};

// The X server the editor is shown on: $DISPLAY, or an Xvfb of our own when it is not set.
class Screen {
public:
    Screen()
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] == '\0') {
            m_server = std::make_unique<vst3host::XvfbServer>("1024x768x24");
            if (m_server->name().empty()) {
                m_problem = "DISPLAY is not set and Xvfb did not start";
                return;
            }
            setenv("DISPLAY", m_server->name().c_str(), 1);
            m_description = "an Xvfb of our own on " + m_server->name();
        } else {
            m_description = display;
        }
        m_display = platform::X11ErrorTrap::open(nullptr);
        if (m_display == nullptr) {
            m_problem = "cannot connect to " + m_description;
        }
    }
    ~Screen()
    {
        platform::X11ErrorTrap::close(m_display);
        if (m_server != nullptr) {
            unsetenv("DISPLAY");
        }
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Display* getDisplay() const { return m_display; }
    const std::string& getDescription() const { return m_description; }
    // Why there is no display (empty when there is one).
    const std::string& getProblem() const { return m_problem; }

private:
    std::unique_ptr<vst3host::XvfbServer> m_server;
    Display* m_display = nullptr;
    std::string m_description;
    std::string m_problem;
};

// The child window's pixels (0xRRGGBB), empty when it cannot be read.
std::vector<uint32_t> capture(Display* display, Window window, int width, int height)
{
    std::vector<uint32_t> pixels;
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<size_t>(y) * width + x] = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xffffff);
        }
    }
    XDestroyImage(image);
    return pixels;
}

// Pixels in the colours of lit segments (green, amber or red, with little blue).
size_t litPixels(const std::vector<uint32_t>& pixels)
{
    size_t count = 0;
    for (uint32_t pixel : pixels) {
        const uint32_t r = pixel >> 16 & 0xff;
        const uint32_t g = pixel >> 8 & 0xff;
        const uint32_t b = pixel & 0xff;
        count += (r >= 0xb0 || g >= 0xb0) && b < 0x80 ? 1 : 0;
    }
    return count;
}

// Opens the editor in a window of ours as a Linux host does, with the host's run loop running,
// plays a second of a test signal through the plug-in in real time and writes what the editor
// then shows as a PNG picture.
void editor(vst3host::PluginInstance& instance, const std::string& picturePath)
{
    std::printf("Editor (1 s, 48000 Hz: left a 997 Hz sine at -20 dBFS, right pink noise at -20 dBFS RMS)\n");
    const Screen screen;
    if (!screen.getProblem().empty()) {
        std::printf("  no X server (%s): the editor is not shown\n", screen.getProblem().c_str());
        return;
    }
    std::printf("  X server: %s\n", screen.getDescription().c_str());
    Display* display = screen.getDisplay();
    IPlugView* view = instance.getController()->createView("editor");
    if (view == nullptr) {
        check(false, "createView(\"editor\") makes a view");
        return;
    }
    ViewRect size{};
    view->getSize(&size);
    const int width = size.getWidth() > 0 ? size.getWidth() : 1;
    const int height = size.getHeight() > 0 ? size.getHeight() : 1;
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, 0, 0);
    XStoreName(display, parent, "vst3_check");
    XMapWindow(display, parent);
    XSync(display, False);
    auto* runLoop = new vst3host::HostRunLoop;
    auto* frame = new vst3host::PlugFrame(runLoop);
    view->setFrame(frame);
    const bool supported = view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) == kResultTrue;
    const bool attached =
        view->attached(reinterpret_cast<void*>(parent), kPlatformTypeX11EmbedWindowID) == kResultOk;
    Window child = 0;
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) != 0 && count == 1) {
        child = children[0];
    }
    if (children != nullptr) {
        XFree(children);
    }
    std::printf("  view size %d x %d\n", size.getWidth(), size.getHeight());
    check(supported && attached && child != 0, "the editor opens in a child of our window");

    if (child != 0) {
        // The signal in blocks, each at its time, the host's run loop running in between.
        const int32 block = 480;
        const double rate = 48000.0;
        bool ok = instance.activate(kSample64, rate, block) == kResultOk && instance.setProcessing(true) == kResultOk;
        vst3host::ProcessBuffers buffers(kSample64, 2, 2, block, false);
        PinkNoise noise;
        // The noise's RMS, measured from the same seed, scaled to -20 dBFS.
        double sum = 0.0;
        PinkNoise probe;
        for (int i = 0; i < 48000; ++i) {
            const double x = probe.next();
            sum += x * x;
        }
        const double noiseGain = 0.1 / std::sqrt(sum / 48000.0);
        const auto begin = std::chrono::steady_clock::now();
        auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(); };
        for (int64_t start = 0; ok && start < 48000; start += block) {
            for (int32 j = 0; j < block; ++j) {
                const double cycle = std::fmod(997.0 * static_cast<double>(start + j), rate) / rate;
                buffers.setInput(0, j, 0.1 * std::sin(2.0 * M_PI * cycle));
                buffers.setInput(1, j, noiseGain * noise.next());
            }
            ok = instance.getProcessor()->process(buffers.prepare(block)) == kResultOk;
            const double due = static_cast<double>(start + block) / rate;
            do {
                runLoop->pump(std::max(0.0, due - seconds()));
            } while (seconds() < due);
        }
        // The meters' last update and its frame on the screen.
        runLoop->runFor(0.3);
        // At the size the editor has now (a minimized editor asked for a smaller one).
        XWindowAttributes shown{};
        XSync(display, False);
        const bool sized = XGetWindowAttributes(display, child, &shown) != 0 && shown.width > 0 && shown.height > 0;
        const int shownWidth = sized ? shown.width : width;
        const int shownHeight = sized ? shown.height : height;
        const std::vector<uint32_t> pixels = capture(display, child, shownWidth, shownHeight);
        instance.setProcessing(false);
        check(ok, "the signal is processed with the editor open");
        check(litPixels(pixels) > 1000, "the meters light up");
        const bool written = !pixels.empty() && writePng(picturePath, shownWidth, shownHeight, pixels);
        check(written, "picture of the editor written");
        if (written) {
            std::printf("  picture: %s\n", picturePath.c_str());
        }
    }
    view->removed();
    view->release();
    frame->release();
    const bool closed = runLoop->getTimerCount() == 0 && runLoop->getEventHandlerCount() == 0;
    runLoop->release();
    XDestroyWindow(display, parent);
    XSync(display, False);
    check(closed, "closing it leaves no timer and no handler");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s BUNDLE.vst3 [PICTURE.png]\n", argv[0]);
        return 2;
    }
    const std::string picture =
        argc == 3 ? argv[2] : (std::filesystem::temp_directory_path() / "vst3_check-editor.png").string();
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
    editor(instance, picture);

    instance.destroy();
    std::printf("Unloading\n  terminate and release: ok\n");
    const bool exited = module.unload();
    std::printf("  ModuleExit: %s\n", exited ? "true" : "false");
    g_failed = g_failed || !exited;
    std::printf("%s\n", g_failed ? "FAILED" : "All checks passed.");
    return g_failed ? 1 : 0;
}
