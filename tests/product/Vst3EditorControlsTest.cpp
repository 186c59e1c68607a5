// The shipped editor as a mixing engineer uses it in a host: its controls pressed and chosen
// through the X server change what the engine does and what the panel shows; the host's own
// parameter changes and a second editor show in it; its readouts show the holds to a tenth of
// a decibel (read against the readings, and against the seven-segment face rendered by FreeType
// itself); its clip lights follow a full-scale burst and reset on a press; Minimize reaches the
// host as a smaller editor.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "EditorInputFixture.h"
#include "MeterPicture.h"
#include "RgbaPng.h"
#include "host/ComponentHandler.h"
#include "product/KScale.h"


extern "C" const char* __lsan_default_suppressions()
{
    return producttest::GL_DRIVER_LEAKS;
}

using namespace producttest;

namespace {

const bool s_kept = keepLoaded(VANTOR_PROBE_BUNDLE "/Contents/x86_64-linux/ProbedKMeter.so");

constexpr double RATE = 48000.0;
constexpr double FLOOR = -99.0;
// Property ids and VST3 parameter ids.
constexpr uint32_t PROPERTY_PEAK_CLIP[2] = {1030, 1031};
constexpr uint32_t PROPERTY_PEAK_HOLD[2] = {1032, 1034};
constexpr uint32_t PROPERTY_LOUDNESS_HOLD[2] = {1025, 1026};
constexpr uint32_t PROPERTY_K_SCALE = 1037;
constexpr ParamID MINIMIZE_ID = 1024;
constexpr ParamID PEAK_HOLD_ID = 1025;
constexpr ParamID UPSAMPLE_RATE_ID = 1026;

// Where interface.xml puts things, in the editor's coordinates.
constexpr int WIDTH = 700;
constexpr int FULL_HEIGHT = 300;
constexpr int COMPACT_HEIGHT = 190;
constexpr Area SCALE_NAME{10, 6, 104, 24};
constexpr Area NOISE_WARNING{122, 6, 460, 24};
constexpr Area MINIMIZE{590, 6, 100, 24};
constexpr Area READOUT_PEAK[2] = {{540, 40, 84, 22}, {540, 112, 84, 22}};
constexpr Area READOUT_LOUDNESS[2] = {{540, 76, 84, 22}, {540, 148, 84, 22}};
constexpr Area CLIP[2] = {{632, 40, 58, 22}, {632, 112, 58, 22}};
constexpr Area NO_LOUDNESS[2] = {{90, 80, 440, 16}, {90, 152, 440, 16}};
constexpr Area K_SCALE{56, 202, 116, 24};
constexpr Area AVERAGE_TYPE{262, 202, 116, 24};
constexpr Area UPSAMPLE_RATE{478, 202, 64, 24};
constexpr Area RESET{590, 202, 100, 24};
constexpr Area PEAK_HOLD{10, 240, 110, 24};
constexpr Area PINK_NOISE{140, 240, 180, 24};
// The combo boxes' popup: rows of 14 pixels inside 5 pixels of frame.
constexpr int POPUP_ROW = 14;
constexpr int POPUP_INSET = 5;
// The readouts' face and colours.
constexpr const char* DIGITAL_FACE = DSEG_DIR "/DSEG7Classic-Regular.ttf";
constexpr int DIGITAL_SIZE = 14;

// A part of a window's picture (0xRRGGBB pixels).
struct Snapshot {
    Area area{};
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * area.width + x]; }
    bool operator==(const Snapshot& other) const { return pixels == other.pixels; }
};

int red(uint32_t p) { return static_cast<int>(p >> 16 & 0xff); }
int green(uint32_t p) { return static_cast<int>(p >> 8 & 0xff); }

// A mask of ink: which pixels of a rectangle are set.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<bool> set;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && set[static_cast<size_t>(y) * width + x]; }
    // The same ink cropped to its bounding box; empty when there is none.
    Ink cropped() const
    {
        int left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (at(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        Ink result;
        if (right < 0) {
            return result;
        }
        result.width = right - left + 1;
        result.height = bottom - top + 1;
        result.set.resize(static_cast<size_t>(result.width) * result.height);
        for (int y = 0; y < result.height; ++y) {
            for (int x = 0; x < result.width; ++x) {
                result.set[static_cast<size_t>(y) * result.width + x] = at(left + x, top + y);
            }
        }
        return result;
    }
};

// The text in the readouts' face as FreeType draws it (at the toolkit's 72 dpi), pixels of more
// than half coverage set.
Ink renderDigital(const std::string& text)
{
    Ink ink;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return ink;
    }
    if (FT_New_Face(library, DIGITAL_FACE, 0, &face) == 0 && FT_Set_Char_Size(face, 0, DIGITAL_SIZE * 64, 72, 72) == 0) {
        const int baseline = DIGITAL_SIZE * 2;
        ink.width = DIGITAL_SIZE * static_cast<int>(text.size()) * 2;
        ink.height = DIGITAL_SIZE * 3;
        ink.set.assign(static_cast<size_t>(ink.width) * ink.height, false);
        int pen = 0;
        for (const char c : text) {
            if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) {
                continue;
            }
            const FT_GlyphSlot slot = face->glyph;
            for (unsigned row = 0; row < slot->bitmap.rows; ++row) {
                for (unsigned column = 0; column < slot->bitmap.width; ++column) {
                    const int x = pen + slot->bitmap_left + static_cast<int>(column);
                    const int y = baseline - slot->bitmap_top + static_cast<int>(row);
                    if (x >= 0 && y >= 0 && x < ink.width && y < ink.height &&
                        slot->bitmap.buffer[row * static_cast<unsigned>(slot->bitmap.pitch) + column] > 127) {
                        ink.set[static_cast<size_t>(y) * ink.width + x] = true;
                    }
                }
            }
            pen += static_cast<int>(slot->advance.x >> 6);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return ink.cropped();
}

// Pixels of one ink with no pixel of the other within one pixel, both ways, the two aligned at
// their top left corners; a missing or extra segment of a digit is a run of them.
int inkDifference(const Ink& a, const Ink& b)
{
    auto near = [](const Ink& ink, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (ink.at(x + dx, y + dy)) {
                    return true;
                }
            }
        }
        return false;
    };
    int count = 0;
    for (const auto& [one, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        for (int y = 0; y < one->height; ++y) {
            for (int x = 0; x < one->width; ++x) {
                count += one->at(x, y) && !near(*other, x, y);
            }
        }
    }
    return count;
}

// Columns [from, to) of the ink, cropped.
Ink columnsOf(const Ink& ink, int from, int to)
{
    Ink part;
    part.width = std::max(0, to - from);
    part.height = ink.height;
    part.set.resize(static_cast<size_t>(part.width) * part.height);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            part.set[static_cast<size_t>(y) * part.width + x] = ink.at(from + x, y);
        }
    }
    return part.cropped();
}

// The runs of columns with ink, as [left, right) pairs: one per character of a readout's text.
std::vector<std::pair<int, int>> inkRuns(const Ink& ink)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < ink.width; ++x) {
        bool inked = false;
        for (int y = 0; y < ink.height && !inked; ++y) {
            inked = ink.at(x, y);
        }
        if (inked && (runs.empty() || runs.back().second != x)) {
            runs.emplace_back(x, x + 1);
        } else if (inked) {
            runs.back().second = x + 1;
        }
    }
    return runs;
}

// How far a readout's ink is from the text. FreeType draws the face's point over the gap after
// the digit before it; the readouts give it room of its own. So the point must stand apart (each
// character a run of columns of its own), and the digits on each side of it are compared with
// FreeType's drawing of those digits.
int readoutDifference(const Ink& readout, const std::string& text)
{
    const size_t point = text.find('.');
    if (point == std::string::npos) {
        return inkDifference(readout, renderDigital(text));
    }
    const std::vector<std::pair<int, int>> runs = inkRuns(readout);
    if (runs.size() != text.size()) {
        return readout.width * readout.height;
    }
    return inkDifference(columnsOf(readout, 0, runs[point].first), renderDigital(text.substr(0, point))) +
        inkDifference(columnsOf(readout, runs[point].second, readout.width), renderDigital(text.substr(point + 1)));
}

// The text the readouts show for a reading (dBFS) on the scale: the hold to a tenth of a decibel
// on the meters' scale, as the controller hands it over (a float); "--.-" for no reading.
std::string readoutText(double reading, double reference)
{
    if (reading <= FLOOR) {
        return "--.-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(static_cast<float>(reading)) - reference);
    return text;
}

class Vst3EditorControlsTest : public EditorInputFixture {
protected:
    vst3host::ComponentHandler* handler = nullptr;

    void SetUp() override
    {
        EditorInputFixture::SetUp();
        handler = new vst3host::ComponentHandler;
        ASSERT_EQ(instance.getController()->setComponentHandler(handler), kResultOk);
        frame->setParentWindow(host, parent);
    }

    void TearDown() override
    {
        EditorInputFixture::TearDown();
        if (handler != nullptr) {
            handler->release();
        }
    }

    // The editor opened in the host's window, drawn.
    void openEditor()
    {
        view = open();
        ASSERT_NE(view, nullptr);
        editor = onlyChild();
        ASSERT_NE(editor, 0u);
        ASSERT_TRUE(waitUntil([&] { return shows(editor, READOUT_PEAK[0], 0x060806); })) << "the editor is not drawn";
    }

    Snapshot grab(Window window, const Area& area)
    {
        Snapshot snapshot;
        snapshot.area = area;
        XSync(host, False);
        XImage* image = XGetImage(host, window, area.x, area.y, static_cast<unsigned>(area.width),
            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return snapshot;
        }
        snapshot.pixels.resize(static_cast<size_t>(area.width) * area.height);
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                snapshot.pixels[static_cast<size_t>(y) * area.width + x] =
                    static_cast<uint32_t>(XGetPixel(image, x, y) & 0xffffffu);
            }
        }
        XDestroyImage(image);
        return snapshot;
    }

    // Whether the area's corner pixels are the colour (its ground, around its text).
    bool shows(Window window, const Area& area, uint32_t colour)
    {
        const Snapshot s = grab(window, area);
        return !s.pixels.empty() && s.at(1, 1) == colour && s.at(area.width - 2, area.height - 2) == colour;
    }

    // How many pixels of the area satisfy the predicate.
    template <class Predicate>
    int count(Window window, const Area& area, Predicate predicate)
    {
        const Snapshot s = grab(window, area);
        int n = 0;
        for (const uint32_t p : s.pixels) {
            n += predicate(p);
        }
        return n;
    }

    // The readout's text ink: its bright green pixels.
    Ink readoutInk(const Area& area)
    {
        const Snapshot s = grab(editor, area);
        Ink ink;
        ink.width = area.width;
        ink.height = area.height;
        ink.set.resize(s.pixels.size());
        for (size_t i = 0; i < s.pixels.size(); ++i) {
            ink.set[i] = green(s.pixels[i]) > 0x80;
        }
        return ink.cropped();
    }

    // Whether the readout shows the text (waiting while the host's loop runs); the difference
    // last seen otherwise.
    ::testing::AssertionResult readoutShows(const Area& area, const std::string& text)
    {
        const Ink expected = renderDigital(text);
        if (expected.width == 0) {
            return ::testing::AssertionFailure() << "FreeType drew nothing for \"" << text << "\"";
        }
        int difference = 0;
        if (waitUntil([&] { return (difference = readoutDifference(readoutInk(area), text)) <= 4; })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << difference << " pixels differ from \"" << text << "\"";
    }

    // The pointer away from every control (no tool tip, no hover).
    void rest() { moveTo(WIDTH - 5, COMPACT_HEIGHT - 5); }

    double reading(uint32_t id) { return ProductBundleFixture::reading(id); }

    int32_t kScale() { return probe->getPlugin()->getKScale(); }

    std::vector<vst3host::ComponentHandler::Call> edits(ParamID id, double value)
    {
        using Call = vst3host::ComponentHandler::Call;
        return {Call{vst3host::ComponentHandler::kBegin, id, 0.0, 0}, Call{vst3host::ComponentHandler::kPerform, id, value, 0},
            Call{vst3host::ComponentHandler::kEnd, id, 0.0, 0}};
    }

    // Chooses item `to` of the combo box of `count` items showing item `from`: a click opens its
    // popup with the shown item's row over the box (moved up or down to stay inside the
    // editor), a click on a row chooses it.
    void choose(const Area& box, int from, int to, int count)
    {
        click(box);
        const int height = count * POPUP_ROW + 2 * POPUP_INSET;
        const int top = std::clamp(box.middleY() - (POPUP_INSET + from * POPUP_ROW + POPUP_ROW / 2), 0, FULL_HEIGHT - height);
        // A release as soon as the popup opens is still the opening click's.
        runLoop->runFor(0.3);
        click(box.x + 20, top + POPUP_INSET + to * POPUP_ROW + POPUP_ROW / 2);
        rest();
    }

    // Whether the meters' bars are found, `count` of them, on the scale; runs the host's loop.
    bool barsShown(size_t count, const Scale& scale, const Shown& peak)
    {
        return waitUntil([&] {
            const Snapshot s = grab(editor, Area{0, 0, WIDTH, COMPACT_HEIGHT});
            if (s.pixels.empty()) {
                return false;
            }
            Picture picture;
            picture.width = WIDTH;
            picture.height = COMPACT_HEIGHT;
            picture.pixels = s.pixels;
            const std::vector<Bar> bars = findBars(picture, PANEL_BACKGROUND);
            return bars.size() == count && compare(picture, PANEL_BACKGROUND, bars[0], scale, peak).empty();
        });
    }

    // A sine on each channel at the levels (dBFS), for `seconds`; false when the output was not
    // the input.
    bool runSines(double left, double right, double seconds)
    {
        const double a[2] = {amplitude(left), amplitude(right)};
        return run([a](int32 c, int64_t n) { return sine(a[c], 997.0, RATE, n); }, static_cast<int64_t>(seconds * RATE));
    }

    // One block that hands the host's parameter change to the engine, as hosts do after an edit.
    void sendToProcessing(ParamID id, double normalized)
    {
        vst3host::ParameterChanges changes;
        changes.addChange(id, 0, normalized);
        run([](int32, int64_t) { return 0.0; }, 64, false, &changes);
    }

    // The editor's window, kept as a PNG picture in the temporary folder for a look by eye.
    void keepPicture(const char* name)
    {
        const Snapshot s = grab(editor, Area{0, 0, WIDTH, FULL_HEIGHT});
        std::vector<unsigned char> rgba;
        for (const uint32_t p : s.pixels) {
            rgba.insert(rgba.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                static_cast<unsigned char>(p), 255});
        }
        const char* folder = std::getenv("TMPDIR");
        const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/" + name + ".png";
        tools::writeRgbaPng("Vst3EditorControlsTest", path.c_str(), rgba, WIDTH, FULL_HEIGHT);
    }

    // The editor's window size as the X server has it.
    std::pair<int, int> editorSize()
    {
        XWindowAttributes attributes{};
        XSync(host, False);
        if (XGetWindowAttributes(host, editor, &attributes) == 0) {
            return {0, 0};
        }
        return {attributes.width, attributes.height};
    }
};

TEST_F(Vst3EditorControlsTest, TheScaleAveragingAndNoiseChangeTheEngineAndThePanel)
{
    start(2);
    openEditor();
    runSines(-20.0, -20.0, 0.5);
    const Shown onK14{-6.0f, -6.0f, 1};
    ASSERT_TRUE(barsShown(4, K14, onK14));
    const Snapshot k14Name = grab(editor, SCALE_NAME);

    // K-20: the engine's scale, the name on the panel and the bars' scale at once.
    choose(K_SCALE, 2, 3, 4);
    EXPECT_TRUE(waitUntil([&] { return kScale() == vantor::KSCALE_20; }));
    EXPECT_TRUE(barsShown(4, K20, Shown{0.0f, 0.0f, 1})) << "the bars on K-20";
    EXPECT_TRUE(waitUntil([&] { return !(grab(editor, SCALE_NAME) == k14Name); })) << "the scale's name";
    // Back to K-14: the name as it was.
    choose(K_SCALE, 3, 2, 4);
    EXPECT_TRUE(waitUntil([&] { return kScale() == vantor::KSCALE_14 && grab(editor, SCALE_NAME) == k14Name; }));

    // ITU (Fast): the engine reads no loudness; the loudness bars make way for a note and their
    // readouts show no value.
    choose(AVERAGE_TYPE, 2, 0, 3);
    EXPECT_TRUE(waitUntil([&] { return probe->getPlugin()->getAverageType() == vantor::AVERAGE_TYPE_ITU_FAST; }));
    runSines(-20.0, -20.0, 0.2);
    EXPECT_TRUE(barsShown(2, K14, onK14)) << "only the peak bars";
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_GT(count(editor, NO_LOUDNESS[channel], [](uint32_t p) { return green(p) > 0x80; }), 50) << channel;
        EXPECT_TRUE(readoutShows(READOUT_LOUDNESS[channel], "--.-")) << channel;
    }
    choose(AVERAGE_TYPE, 0, 2, 3);
    EXPECT_TRUE(waitUntil([&] { return probe->getPlugin()->getAverageType() == vantor::AVERAGE_TYPE_RMS; }));
    runSines(-20.0, -20.0, 0.2);
    EXPECT_TRUE(barsShown(4, K14, onK14));

    // Calibration noise: the output is noise, and the panel says so until it is off again.
    const auto warned = [&] { return count(editor, NOISE_WARNING, [](uint32_t p) { return red(p) > 0xc0 && green(p) < 0x90; }) > 100; };
    EXPECT_FALSE(warned());
    click(PINK_NOISE);
    rest();
    EXPECT_TRUE(waitUntil([&] { return probe->getPlugin()->getOutputMode() == vantor::OUTPUT_MODE_NOISE; }));
    EXPECT_FALSE(runSines(-20.0, -20.0, 0.1)) << "the output is the noise";
    EXPECT_TRUE(waitUntil(warned));
    click(PINK_NOISE);
    rest();
    EXPECT_TRUE(waitUntil([&] { return probe->getPlugin()->getOutputMode() == vantor::OUTPUT_MODE_PASS_THROUGH; }));
    EXPECT_TRUE(runSines(-20.0, -20.0, 0.1));
    EXPECT_TRUE(waitUntil([&] { return !warned(); }));
    EXPECT_TRUE(handler->getCalls().empty()) << "settings are no host parameters";
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
}

TEST_F(Vst3EditorControlsTest, TheParametersGoToTheHostAsEditsAndReachTheEngine)
{
    start(2);
    openEditor();

    // Peak Hold: one edit gesture; the host hands it to processing, the kernels hold.
    click(PEAK_HOLD);
    rest();
    EXPECT_TRUE(waitUntil([&] { return handler->getCalls().size() >= 3; }));
    EXPECT_EQ(handler->getCalls(), edits(PEAK_HOLD_ID, 1.0));
    sendToProcessing(PEAK_HOLD_ID, 1.0);
    EXPECT_EQ(probe->getKernelPeakHold(0), 1);
    EXPECT_EQ(probe->getKernelPeakHold(1), 1);
    handler->clear();

    // Upsampling 4: the last of four steps, normalized 1.
    choose(UPSAMPLE_RATE, 0, 3, 4);
    EXPECT_TRUE(waitUntil([&] { return handler->getCalls().size() >= 3; }));
    EXPECT_EQ(handler->getCalls(), edits(UPSAMPLE_RATE_ID, 1.0));
    sendToProcessing(UPSAMPLE_RATE_ID, 1.0);
    EXPECT_EQ(probe->getKernelUpsampleRate(0), 3);
    EXPECT_EQ(probe->getKernelUpsampleRate(1), 3);
    handler->clear();

    // Minimize: an edit, and the host is asked for the compact size; the controls go, the
    // meters and the button that brings them back stay.
    const size_t requests = frame->getRequests().size();
    click(MINIMIZE);
    rest();
    EXPECT_TRUE(waitUntil([&] { return frame->getRequests().size() > requests; }));
    EXPECT_EQ(handler->getCalls(), edits(MINIMIZE_ID, 1.0));
    ASSERT_FALSE(frame->getRequests().empty());
    EXPECT_EQ(frame->getRequests().back().right, WIDTH);
    EXPECT_EQ(frame->getRequests().back().bottom, COMPACT_HEIGHT);
    EXPECT_TRUE(waitUntil([&] { return editorSize() == std::make_pair(WIDTH, COMPACT_HEIGHT); }));
    ViewRect size{};
    EXPECT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.bottom, COMPACT_HEIGHT);
    EXPECT_TRUE(barsShown(4, K14, Shown{MINIMUM, MINIMUM, 1}));
    handler->clear();
    click(MINIMIZE);
    rest();
    EXPECT_TRUE(waitUntil([&] { return editorSize() == std::make_pair(WIDTH, FULL_HEIGHT); }));
    EXPECT_EQ(handler->getCalls(), edits(MINIMIZE_ID, 0.0));
    EXPECT_EQ(frame->getRequests().back().bottom, FULL_HEIGHT);
    EXPECT_TRUE(waitUntil([&] { return shows(editor, PEAK_HOLD, PANEL_BACKGROUND) == false; })) << "the controls are back";
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
}

TEST_F(Vst3EditorControlsTest, TheHostsChangesAndASecondEditorShowInThePanel)
{
    start(2);
    openEditor();
    rest();
    ASSERT_TRUE(waitUntil([&] { return shows(editor, Area{0, 270, WIDTH, 30}, PANEL_BACKGROUND); }));
    runLoop->runFor(0.3);
    const Snapshot holdOff = grab(editor, PEAK_HOLD);
    const Snapshot rateOne = grab(editor, UPSAMPLE_RATE);

    // Automation, the host's generic controls or a loaded session set the parameters on the
    // edit controller: the panel shows them, and sends nothing back.
    IEditController* controller = instance.getController();
    ASSERT_EQ(controller->setParamNormalized(PEAK_HOLD_ID, 1.0), kResultOk);
    ASSERT_EQ(controller->setParamNormalized(UPSAMPLE_RATE_ID, 2.0 / 3.0), kResultOk);
    EXPECT_TRUE(waitUntil([&] { return !(grab(editor, PEAK_HOLD) == holdOff) && !(grab(editor, UPSAMPLE_RATE) == rateOne); }));
    ASSERT_EQ(controller->setParamNormalized(PEAK_HOLD_ID, 0.0), kResultOk);
    ASSERT_EQ(controller->setParamNormalized(UPSAMPLE_RATE_ID, 0.0), kResultOk);
    EXPECT_TRUE(waitUntil([&] { return grab(editor, PEAK_HOLD) == holdOff && grab(editor, UPSAMPLE_RATE) == rateOne; }));

    const size_t requests = frame->getRequests().size();
    ASSERT_EQ(controller->setParamNormalized(MINIMIZE_ID, 1.0), kResultOk);
    EXPECT_TRUE(waitUntil([&] { return editorSize() == std::make_pair(WIDTH, COMPACT_HEIGHT); }));
    ASSERT_GT(frame->getRequests().size(), requests);
    EXPECT_EQ(frame->getRequests().back().bottom, COMPACT_HEIGHT);
    ASSERT_EQ(controller->setParamNormalized(MINIMIZE_ID, 0.0), kResultOk);
    EXPECT_TRUE(waitUntil([&] { return editorSize() == std::make_pair(WIDTH, FULL_HEIGHT); }));
    EXPECT_TRUE(handler->getCalls().empty()) << "the host's own changes came back as edits";

    // A second editor of the instance in another window of the host: a scale chosen in the
    // first shows in the second, by the same name.
    const Window otherParent = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 420, 800, 400, 0, 0, 0);
    XMapWindow(host, otherParent);
    XSync(host, False);
    IPlugView* other = instance.getController()->createView("editor");
    ASSERT_NE(other, nullptr);
    auto* otherFrame = new vst3host::PlugFrame(runLoop);
    EXPECT_EQ(other->setFrame(otherFrame), kResultOk);
    ASSERT_EQ(other->attached(reinterpret_cast<void*>(otherParent), kPlatformTypeX11EmbedWindowID), kResultOk);
    Window root = 0, up = 0, *list = nullptr;
    unsigned int n = 0;
    XQueryTree(host, otherParent, &root, &up, &list, &n);
    const Window second = n == 1 ? list[0] : 0;
    if (list != nullptr) {
        XFree(list);
    }
    ASSERT_NE(second, 0u);
    ASSERT_TRUE(waitUntil([&] { return shows(second, READOUT_PEAK[0], 0x060806); }));
    const Snapshot k14Name = grab(second, SCALE_NAME);
    EXPECT_TRUE(grab(editor, SCALE_NAME) == k14Name);

    choose(K_SCALE, 2, 1, 4);
    EXPECT_TRUE(waitUntil([&] { return kScale() == vantor::KSCALE_12; }));
    EXPECT_TRUE(waitUntil([&] {
        const Snapshot first = grab(editor, SCALE_NAME);
        return !(first == k14Name) && grab(second, SCALE_NAME) == first;
    })) << "the second editor names K-12 as the first does";
    // And the engine's own change (another host control, a restored setting) reaches both.
    const int32_t k14 = vantor::KSCALE_14;
    delegate()->setPropertyValue(PROPERTY_K_SCALE, &k14, sizeof k14);
    EXPECT_TRUE(waitUntil([&] { return grab(editor, SCALE_NAME) == k14Name && grab(second, SCALE_NAME) == k14Name; }));

    EXPECT_EQ(other->removed(), kResultOk);
    EXPECT_EQ(other->release(), 0u);
    otherFrame->release();
    XDestroyWindow(host, otherParent);
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
}

// Mean channels of the middle rows of a button's face, clear of its text.
struct Face {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double distance(const Face& other) const
    {
        return std::abs(red - other.red) + std::abs(green - other.green) + std::abs(blue - other.blue);
    }
};

TEST_F(Vst3EditorControlsTest, TheTogglesShowTheirStateAndThePopupListsFollowTheEditor)
{
    start(2);
    openEditor();
    rest();
    runLoop->runFor(0.2);
    const auto face = [&](const Area& button) {
        // The left end of the face, between the frame and the centred text.
        const Snapshot s = grab(editor, Area{button.x + 3, button.y + 4, 8, button.height - 8});
        Face f;
        for (const uint32_t p : s.pixels) {
            f.red += red(p);
            f.green += green(p);
            f.blue += static_cast<int>(p & 0xff);
        }
        const auto n = static_cast<double>(s.pixels.size());
        return Face{f.red / n, f.green / n, f.blue / n};
    };
    // A selected toggle is lit in the look-and-feel's selection colour (a light blue): not a
    // shade of the grey face it has off.
    struct Case {
        const char* name;
        ParamID id;
        Area button;
    };
    const Case cases[] = {{"Peak Hold", PEAK_HOLD_ID, PEAK_HOLD}, {"Minimize", MINIMIZE_ID, MINIMIZE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Face off = face(c.button);
        EXPECT_LT(std::abs(off.red - off.blue), 10.0) << "grey off";
        ASSERT_EQ(instance.getController()->setParamNormalized(c.id, 1.0), kResultOk);
        Face on;
        EXPECT_TRUE(waitUntil([&] { return (on = face(c.button)).distance(off) > 60.0; }))
            << on.red << " " << on.green << " " << on.blue << " against " << off.red << " " << off.green << " "
            << off.blue;
        EXPECT_GT(on.blue - on.red, 30.0) << "lit in the selection colour";
        if (c.id == PEAK_HOLD_ID) {
            keepPicture("editor-peak-hold-on");
        }
        ASSERT_EQ(instance.getController()->setParamNormalized(c.id, 0.0), kResultOk);
        EXPECT_TRUE(waitUntil([&] { return face(c.button).distance(off) < 3.0; }));
        EXPECT_TRUE(waitUntil([&] { return editorSize() == std::make_pair(WIDTH, FULL_HEIGHT); }));
    }

    // The check box's tick is drawn dark and whole on its light box, whatever the light colour
    // of the box's text.
    // Inside the box's frame: the check box's insets of 5, then the one-pixel frame.
    const Area box{PINK_NOISE.x + 6, PINK_NOISE.y + 6, 12, 12};
    const auto dark = [](uint32_t p) { return red(p) + green(p) + static_cast<int>(p & 0xff) < 120; };
    EXPECT_TRUE(waitUntil([&] { return count(editor, box, dark) == 0; })) << count(editor, box, dark);
    click(PINK_NOISE);
    rest();
    EXPECT_TRUE(waitUntil([&] { return count(editor, box, dark) > 6; })) << count(editor, box, dark);
    keepPicture("editor-noise-on");
    click(PINK_NOISE);
    rest();
    EXPECT_TRUE(waitUntil([&] { return count(editor, box, dark) == 0; }));

    // The open popup list takes the box's dark colours, its edges above and below the rows too,
    // and its rows' text starts where the box's value starts.
    const auto firstTextColumn = [&](const Area& area) {
        const Snapshot s = grab(editor, area);
        int first = area.width;
        for (size_t i = 0; i < s.pixels.size(); ++i) {
            const uint32_t p = s.pixels[i];
            if (red(p) + green(p) + static_cast<int>(p & 0xff) > 3 * 0x80) {
                first = std::min(first, static_cast<int>(i % static_cast<size_t>(area.width)));
            }
        }
        return area.x + first;
    };
    const int valueColumn = firstTextColumn(Area{K_SCALE.x, K_SCALE.y + 3, K_SCALE.width / 2, K_SCALE.height - 6});
    click(K_SCALE);
    runLoop->runFor(0.3);
    const int height = 4 * POPUP_ROW + 2 * POPUP_INSET;
    const int top = std::clamp(K_SCALE.middleY() - (POPUP_INSET + 2 * POPUP_ROW + POPUP_ROW / 2), 0, FULL_HEIGHT - height);
    const Area rows{K_SCALE.x + POPUP_INSET, top + POPUP_INSET, K_SCALE.width - 2 * POPUP_INSET, 4 * POPUP_ROW};
    const auto light = [](uint32_t p) { return red(p) + green(p) + static_cast<int>(p & 0xff) > 3 * 0xb0; };
    // The chosen row is highlighted; the other three rows are dark but for their text.
    EXPECT_TRUE(waitUntil([&] { return count(editor, rows, light) < rows.width * rows.height / 3; }))
        << count(editor, rows, light) << " light pixels of " << rows.width * rows.height;
    const Area edges[] = {{K_SCALE.x + 4, top + 1, K_SCALE.width - 8, POPUP_INSET - 2},
                          {K_SCALE.x + 4, top + height - POPUP_INSET + 1, K_SCALE.width - 8, POPUP_INSET - 2}};
    for (const Area& edge : edges) {
        EXPECT_EQ(count(editor, edge, light), 0) << "a light edge at " << edge.y;
    }
    // "Full Scale" in the first row against "K-14" in the box: their first columns of ink.
    const int rowColumn = firstTextColumn(Area{K_SCALE.x, top + POPUP_INSET, K_SCALE.width / 2, POPUP_ROW});
    EXPECT_LE(std::abs(rowColumn - valueColumn), 1) << "row text at " << rowColumn << ", value at " << valueColumn;
    keepPicture("editor-popup-open");
    key(XK_Escape);
    rest();
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
}

TEST_F(Vst3EditorControlsTest, TheReadoutsShowTheHoldsToATenthOfADecibel)
{
    start(2);
    openEditor();
    // Before any audio: no reading.
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_TRUE(readoutShows(READOUT_PEAK[channel], "--.-")) << channel;
    }
    struct Case {
        double left, right; // dBFS
    };
    const Case cases[] = {{-7.77, -23.45}, {-1.0, -31.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " and " << c.right << " dBFS");
        start(2); // fresh holds
        runSines(c.left, c.right, 1.0);
        for (int channel = 0; channel < 2; ++channel) {
            const std::string peak = readoutText(reading(PROPERTY_PEAK_HOLD[channel]), K14.reference);
            const std::string loudness = readoutText(reading(PROPERTY_LOUDNESS_HOLD[channel]), K14.reference);
            EXPECT_TRUE(readoutShows(READOUT_PEAK[channel], peak)) << channel;
            EXPECT_TRUE(readoutShows(READOUT_LOUDNESS[channel], loudness)) << channel;
            // The comparison tells a tenth of a decibel apart.
            char off[32];
            std::snprintf(off, sizeof off, "%.1f", std::stod(peak) + 0.1);
            EXPECT_GT(readoutDifference(readoutInk(READOUT_PEAK[channel]), off), 4) << off;
        }
    }
    // A press on a readout resets that hold only.
    click(READOUT_PEAK[0]);
    rest();
    EXPECT_EQ(reading(PROPERTY_PEAK_HOLD[0]), FLOOR);
    EXPECT_GT(reading(PROPERTY_PEAK_HOLD[1]), FLOOR);
    EXPECT_GT(reading(PROPERTY_LOUDNESS_HOLD[0]), FLOOR);
    EXPECT_TRUE(readoutShows(READOUT_PEAK[0], "--.-"));
    click(READOUT_LOUDNESS[1]);
    rest();
    EXPECT_EQ(reading(PROPERTY_LOUDNESS_HOLD[1]), FLOOR);
    EXPECT_GT(reading(PROPERTY_LOUDNESS_HOLD[0]), FLOOR);
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
}

TEST_F(Vst3EditorControlsTest, TheClipLightsFollowAFullScaleBurstAndResetOnAPress)
{
    start(2);
    openEditor();
    const auto lit = [&](int channel) { return shows(editor, CLIP[channel], 0xff2828); };
    runSines(-20.0, -20.0, 0.2);
    EXPECT_TRUE(waitUntil([&] { return shows(editor, CLIP[0], 0x3a1010) && shows(editor, CLIP[1], 0x3a1010); }));
    EXPECT_FALSE(lit(0));
    EXPECT_FALSE(lit(1));

    // A burst on the left reaching full scale (a rate/4 sine's crests are exactly 1), quiet on
    // the right.
    run([](int32 c, int64_t n) { return c == 0 ? sine(1.0, RATE / 4.0, RATE, n, M_PI / 2) : 0.01 * sine(1.0, 997.0, RATE, n); }, 4800);
    EXPECT_GE(reading(PROPERTY_PEAK_CLIP[0]), 0.0);
    EXPECT_LT(reading(PROPERTY_PEAK_CLIP[1]), 0.0);
    EXPECT_TRUE(waitUntil([&] { return lit(0); }));
    EXPECT_FALSE(lit(1));
    runSines(-20.0, -20.0, 0.5);
    runLoop->runFor(0.2);
    EXPECT_TRUE(lit(0)) << "the light stays until reset";

    // The Reset button clears everything; a new burst lights it again, a press on it puts it out.
    click(RESET);
    rest();
    EXPECT_EQ(reading(PROPERTY_PEAK_CLIP[0]), FLOOR);
    EXPECT_EQ(reading(PROPERTY_PEAK_HOLD[1]), FLOOR);
    EXPECT_EQ(reading(PROPERTY_LOUDNESS_HOLD[0]), FLOOR);
    EXPECT_TRUE(waitUntil([&] { return !lit(0); }));
    run([](int32 c, int64_t n) { return c == 0 ? sine(1.0, RATE / 4.0, RATE, n, M_PI / 2) : 0.0; }, 4800);
    EXPECT_TRUE(waitUntil([&] { return lit(0); }));
    click(CLIP[0]);
    rest();
    EXPECT_EQ(reading(PROPERTY_PEAK_CLIP[0]), FLOOR);
    EXPECT_GT(reading(PROPERTY_PEAK_HOLD[0]), -1.0) << "only the clip is reset";
    EXPECT_TRUE(waitUntil([&] { return !lit(0); }));
    EXPECT_TRUE(moduleLog().empty()) << moduleLog().front();
}

} // namespace
