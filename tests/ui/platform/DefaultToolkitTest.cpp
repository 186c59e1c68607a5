// The default toolkit: images with their "@2x" twin read from real PNG files, and the screen's
// resolution from an X server of the test's own, or 72 without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "RgbaPng.h"
#include "XvfbServer.h"
#include "platform/Screen.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/MultiResolutionImage.h"
#include "ui/platform/DefaultToolkit.h"
#include "util/LogCapture.h"
#include "util/Ref.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own, with the process id in its name so that test
// processes running side by side do not share files.
class DefaultToolkitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("toolkit-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "res.d");
        fs::create_directories(m_folder / "res@2x.d");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string path(const std::string& name) const { return (m_folder / name).string(); }
    void writeImage(const std::string& name, int width, int height) const
    {
        // The cast comes first so that the whole product is computed as size_t.
        const std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 0x80);
        // A failed ASSERT leaves only this helper; the test that called it runs on and fails there
        // as well.
        ASSERT_TRUE(tools::writeRgbaPng("test", path(name).c_str(), pixels, width, height));
    }
    // The variants' sizes as "WxH" in order, or "null".
    static std::string variants(ui::Image* image)
    {
        if (image == nullptr) {
            return "null";
        }
        // Tells a lone ui::Image apart from a multi-resolution image that holds a single variant:
        // the first gives "plain", the second its size.
        auto* multi = dynamic_cast<ui::MultiResolutionImage*>(image);
        if (multi == nullptr) {
            return "plain";
        }
        std::string text;
        for (ui::Image* variant : multi->getResolutionVariants()) {
            text += (text.empty() ? "" : " ") + std::to_string(variant->getWidth()) + "x"
                + std::to_string(variant->getHeight());
        }
        return text;
    }

    fs::path m_folder;
};

TEST_F(DefaultToolkitTest, ImageComesWithItsTwinWhenThereIsOne)
{
    writeImage("knob.png", 4, 3);
    writeImage("knob@2x.png", 8, 6);
    writeImage("plain.png", 5, 5);
    writeImage("res.d/face.png", 2, 2);
    writeImage("res.d/face@2x.png", 4, 4);
    // A decoy: putting "@2x" before the first '.' of "res.d/face.png" would lead to this file, and
    // the result would show 9x9 instead of 4x4.
    writeImage("res@2x.d/face.png", 9, 9);
    ui::DefaultToolkit toolkit;
    struct Case {
        const char* name;
        const char* expected;
    } const cases[] = {
        {"knob.png", "4x3 8x6"},
        {"plain.png", "5x5"},
        // The twin sits next to the file: a '.' in the folder's name is not the extension.
        {"res.d/face.png", "2x2 4x4"},
    };
    for (const Case& c : cases) {
        // The reference returned by getImage is taken over by adopt, so it is released at the end
        // of each round.
        const util::Ref<ui::Image> image = util::Ref<ui::Image>::adopt(toolkit.getImage(path(c.name).c_str()));
        EXPECT_EQ(variants(image.get()), c.expected) << c.name;
    }
}

TEST_F(DefaultToolkitTest, UnreadableImageIsNullAndLogged)
{
    // Only the twin is written; the base "knob.png" stays absent.
    writeImage("knob@2x.png", 8, 6);
    {
        std::FILE* broken = std::fopen(path("broken.png").c_str(), "wb");
        ASSERT_NE(broken, nullptr);
        // The PNG signature is intact but no valid chunk follows, so the file passes for a PNG at
        // first and fails when it is read on.
        std::fputs("\x89PNG\r\n\x1a\n truncated", broken);
        std::fclose(broken);
    }
    ui::DefaultToolkit toolkit;
    testsupport::LogCapture log;
    // A missing file does not look for its twin, even when the twin is there.
    EXPECT_EQ(toolkit.getImage(path("knob.png").c_str()), nullptr);
    EXPECT_EQ(toolkit.getImage(path("broken.png").c_str()), nullptr);
    EXPECT_EQ(toolkit.getImage(nullptr), nullptr);
    // Shows that something was logged in the three calls, not which of them logged it.
    EXPECT_FALSE(log.lines().empty());
}

// An unreadable twin does not cost the caller the base image: the result still has one variant,
// 4x3.
TEST_F(DefaultToolkitTest, BrokenTwinGivesTheBaseAlone)
{
    writeImage("knob.png", 4, 3);
    std::FILE* broken = std::fopen(path("knob@2x.png").c_str(), "wb");
    ASSERT_NE(broken, nullptr);
    std::fputs("not a picture", broken);
    std::fclose(broken);
    ui::DefaultToolkit toolkit;
    testsupport::LogCapture log;
    const util::Ref<ui::Image> image = util::Ref<ui::Image>::adopt(toolkit.getImage(path("knob.png").c_str()));
    EXPECT_EQ(variants(image.get()), "4x3");
}

TEST(ScreenResolution, FromWidthInPixelsAndMillimetres)
{
    // The result is pixels x 25.4 / millimetres with the fraction cut off, not rounded: 1440 x
    // 25.4 / 286 = 127.88 gives 127. A width of zero millimetres gives 72 in place of a division
    // by zero.
    struct Case {
        int32_t pixels;
        int32_t millimetres;
        int32_t dotsPerInch;
    } const cases[] = {
        {1440, 286, 127},  // 127.88...
        {1440, 0, 72},
        {0, 0, 72},
        {2560, 677, 96},  // 96.04...
        {1920, 508, 96},  // exactly 96
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::getDotsPerInch({c.pixels, c.millimetres}), c.dotsPerInch) << c.pixels << " " << c.millimetres;
    }
}

// Sets DISPLAY for the test's span.
class DisplayVariable {
public:
    // The old value is copied into a string because the pointer from getenv may no longer hold
    // once the variable is changed. A null value removes the variable. The environment belongs to
    // the whole process, so other threads see the change too.
    explicit DisplayVariable(const char* value)
    {
        const char* old = std::getenv("DISPLAY");
        m_had = old != nullptr;
        if (m_had) {
            m_old = old;
        }
        if (value != nullptr) {
            ::setenv("DISPLAY", value, 1);
        } else {
            ::unsetenv("DISPLAY");
        }
    }
    // Puts the old state back, also when a failed ASSERT leaves the test early.
    ~DisplayVariable()
    {
        if (m_had) {
            ::setenv("DISPLAY", m_old.c_str(), 1);
        } else {
            ::unsetenv("DISPLAY");
        }
    }

private:
    // Keeps a variable that was not set apart from one set to an empty text, so the destructor
    // knows whether to set or remove it.
    bool m_had = false;
    std::string m_old;
};

TEST(ScreenResolution, SeventyTwoWithoutADisplay)
{
    // Has to come before the toolkit is asked, and needs a name: an unnamed temporary would
    // restore DISPLAY at the end of its own statement.
    DisplayVariable none(nullptr);
    EXPECT_EQ(ui::DefaultToolkit().getScreenResolution(), 72);
}

TEST(ScreenResolution, TheServersScreenWidth)
{
    XvfbServer server("1440x900x24");
    // Without a running server there is nothing to compare with, so the test stops here.
    ASSERT_FALSE(server.name().empty());
    // Declared after the server and so destroyed before it: DISPLAY is restored while the server
    // object still exists.
    DisplayVariable display(server.name().c_str());
    // What a plain client of the same server reads.
    Display* client = XOpenDisplay(server.name().c_str());
    ASSERT_NE(client, nullptr);
    const int width = DisplayWidth(client, DefaultScreen(client));
    const int millimetres = DisplayWidthMM(client, DefaultScreen(client));
    // Closed before the assertions so that a failing one does not leave the connection open.
    XCloseDisplay(client);
    ASSERT_EQ(width, 1440);
    // Guards the division below.
    ASSERT_GT(millimetres, 0);
    // The millimetres are taken from the server instead of being fixed in the test; the cast cuts
    // the fraction off, as in the table above.
    EXPECT_EQ(ui::DefaultToolkit().getScreenResolution(), static_cast<int>(1440 * 25.4 / millimetres));
}

} // namespace
