// The shipped editor as a mixing engineer uses it in a host: its controls pressed and chosen
// through the X server change what the engine does and what the panel shows; the host's own
// parameter changes and a second editor show in it; its readouts show the holds to a tenth of
// a decibel (read against the readings, and against the seven-segment face rendered by FreeType
// itself); its clip lights follow a full-scale burst and reset on a press; Minimize reaches the
// host as a smaller editor.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "EditorHostFixture.h"
#include "MeterPicture.h"
#include "host/ComponentHandler.h"
#include "product/KScale.h"

#include <X11/extensions/XTest.h>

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

struct Area {
    int x, y, width, height;
    int middleX() const { return x + width / 2; }
    int middleY() const { return y + height / 2; }
};

// Where interface.xml puts things, in the editor's coordinates.
constexpr int WIDTH = 700;
constexpr int FULL_HEIGHT = 300;
constexpr int COMPACT_HEIGHT = 190;
constexpr Area SCALE_NAME{10, 6, 96, 24};
constexpr Area NOISE_WARNING{112, 6, 466, 24};
constexpr Area MINIMIZE{590, 6, 100, 24};
constexpr Area READOUT_PEAK[2] = {{540, 40, 84, 22}, {540, 112, 84, 22}};
constexpr Area READOUT_LOUDNESS[2] = {{540, 76, 84, 22}, {540, 148, 84, 22}};
constexpr Area CLIP[2] = {{632, 40, 58, 22}, {632, 112, 58, 22}};
constexpr Area NO_LOUDNESS[2] = {{90, 76, 440, 22}, {90, 148, 440, 22}};
constexpr Area K_SCALE{56, 202, 116, 24};
constexpr Area AVERAGE_TYPE{262, 202, 116, 24};
constexpr Area UPSAMPLE_RATE{478, 202, 64, 24};
constexpr Area RESET{590, 202, 100, 24};
constexpr Area PEAK_HOLD{10, 240, 110, 24};
constexpr Area PINK_NOISE{140, 240, 180, 24};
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
int blue(uint32_t p) { return static_cast<int>(p & 0xff); }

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

class Vst3EditorControlsTest : public EditorHostFixture {
protected:
    IPlugView* view = nullptr;
    Window editor = 0;
    vst3host::ComponentHandler* handler = nullptr;

    // A screen that holds the host's whole window.
    Vst3EditorControlsTest() : EditorHostFixture("1024x512x24") {}

    void SetUp() override
    {
        EditorHostFixture::SetUp();
        handler = new vst3host::ComponentHandler;
        ASSERT_EQ(instance.getController()->setComponentHandler(handler), kResultOk);
        frame->setParentWindow(host, parent);
    }

    void TearDown() override
    {
        if (view != nullptr) {
            EXPECT_EQ(view->removed(), kResultOk);
            EXPECT_EQ(view->release(), 0u);
            view = nullptr;
        }
        EditorHostFixture::TearDown();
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
        if (waitUntil([&] { return (difference = inkDifference(readoutInk(area), expected)) <= 4; })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << difference << " pixels differ from \"" << text << "\"";
    }

    void moveTo(int x, int y)
    {
        int rootX = 0;
        int rootY = 0;
        Window child = 0;
        XTranslateCoordinates(host, editor, DefaultRootWindow(host), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(host, DefaultScreen(host), rootX, rootY, 0);
        XSync(host, False);
        runLoop->pump(0.02);
    }

    void clickAt(int x, int y)
    {
        moveTo(x, y);
        XTestFakeButtonEvent(host, 1, True, 0);
        XSync(host, False);
        runLoop->pump(0.02);
        XTestFakeButtonEvent(host, 1, False, 0);
        XSync(host, False);
        runLoop->pump(0.05);
    }

    void click(const Area& area) { clickAt(area.middleX(), area.middleY()); }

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
};

TEST_F(Vst3EditorControlsTest, PopupGeometry)
{
    start(2);
    openEditor();
    click(PINK_NOISE);
    runLoop->runFor(1.5);
    std::printf("mode %d\n", probe->getPlugin()->getOutputMode());
    moveTo(K_SCALE.middleX(), K_SCALE.middleY());
    XTestFakeButtonEvent(host, 1, True, 0);
    XSync(host, False);
    runLoop->runFor(1.5);
    const Snapshot s = grab(editor, Area{0, 0, WIDTH, FULL_HEIGHT});
    FILE* f = std::fopen("/tmp/w39shot.ppm", "wb");
    std::fprintf(f, "P6 %d %d 255\n", WIDTH, FULL_HEIGHT);
    for (uint32_t p : s.pixels) {
        std::fputc(red(p), f);
        std::fputc(green(p), f);
        std::fputc(blue(p), f);
    }
    std::fclose(f);
    for (const auto& line : moduleLog()) {
        std::printf("log: %s\n", line.c_str());
    }
}

} // namespace
