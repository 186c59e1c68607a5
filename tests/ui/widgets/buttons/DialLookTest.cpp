// The dial's look drawn into the headless context: each tick's icons are solid pictures of
// their own colour, so the pixels read back tell which picture the state chose.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "GlCanvas.h"
#include "ui/graphics/BufferedImage.h"
#include "ui/graphics/ImageIcon.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/widgets/buttons/Dial.h"

namespace {

// The icon is smaller than the dial and the canvas of 20 x 16, so that pixels beside and below it
// exist and can be checked for being empty.
constexpr int ICON_WIDTH = 12;
constexpr int ICON_HEIGHT = 10;
constexpr int TICKS = 4;

enum Kind { DEFAULT, PRESSED, ROLLOVER, DISABLED, NONE };

// A distinct opaque colour per kind and tick, as 0xRRGGBB.
uint32_t colorOf(Kind kind, int tick)
{
    // The kind sets the red and the tick the green, so a wrong pixel tells which of the two was
    // chosen wrongly. PRESSED at tick 3 gives red 90 and green 210, 0x5ad299. DISABLED at tick 3
    // gives the largest values, 190 and 210, which still fit a byte.
    return static_cast<uint32_t>(40 + 50 * kind) << 16 | static_cast<uint32_t>(30 + 60 * tick) << 8 | 0x99u;
}

// Returns a reference the caller must release. The image's own is released here, which leaves it
// to the icon.
ui::ImageIcon* solidIcon(uint32_t rgb)
{
    auto* image = new ui::BufferedImage(ICON_WIDTH, ICON_HEIGHT, ui::BUFFERED_IMAGE_TYPE_INT_RGBA);
    for (int y = 0; y < ICON_HEIGHT; ++y) {
        for (int x = 0; x < ICON_WIDTH; ++x) {
            image->setPixel(x, y, 0xff000000u | rgb);
        }
    }
    auto* icon = new ui::ImageIcon(image);
    util::release(image);
    return icon;
}

// Four ticks at 0, 90, 180 and 270 with every icon of every tick, tick 2 selected.
ui::Dial* fullDial()
{
    auto* dial = new ui::Dial();
    // The count comes first: angles, icons and a selection for ticks beyond it would be refused.
    dial->setTickCount(TICKS);
    for (int tick = 0; tick < TICKS; ++tick) {
        dial->setTickAngle(tick, 90.0f * static_cast<float>(tick));
        const std::pair<Kind, void (ui::Dial::*)(int32_t, ui::Icon*)> setters[] = {
            {DEFAULT, &ui::Dial::setIcon},
            {PRESSED, &ui::Dial::setPressedIcon},
            {ROLLOVER, &ui::Dial::setRolloverIcon},
            {DISABLED, &ui::Dial::setDisabledIcon},
        };
        for (const auto& [kind, set] : setters) {
            ui::ImageIcon* icon = solidIcon(colorOf(kind, tick));
            (dial->*set)(tick, icon);
            util::release(icon);
        }
    }
    dial->setSelectedTick(2);
    dial->setBounds(0, 0, 20, 16);
    // Without this the dial's background could cover the canvas, and the pixels beside the icon
    // would not stay transparent.
    dial->setOpaque(false);
    return dial;
}

class DialLookTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so nothing is drawn without a
    // context.
    void SetUp() override { ASSERT_NE(GlCanvas::get().getContext(), nullptr); }
};

TEST_F(DialLookTest, TheStateChoosesThePicture)
{
    // Each case starts from a new full dial and changes it with arrange; kind and tick then name
    // the picture expected. For NONE the tick is not read.
    struct Case {
        const char* name;
        std::function<void(ui::Dial&)> arrange;
        Kind kind;
        int tick;
    };
    const auto press3 = [](ui::Dial& d) {
        // A disabled model ignores both setters, so the case that is also disabled must press
        // first. Its result shows that pressed is chosen before disabled.
        d.getModel()->setPressed(true);
        d.getModel()->setPressedTick(3);
    };
    const auto rollover = [](ui::Dial& d) {
        // The model's flag is not enough: the look shows the rollover icon only while the dial has
        // rollover enabled too.
        d.setRolloverEnabled(true);
        d.getModel()->setRollover(true);
    };
    const Case cases[] = {
        {"the selected tick's icon", [](ui::Dial&) {}, DEFAULT, 2},
        {"pressed: the pressed tick's pressed icon", press3, PRESSED, 3},
        {"pressed without a pressed icon", [&](ui::Dial& d) { press3(d); d.setPressedIcon(3, nullptr); }, DEFAULT, 3},
        {"rollover", rollover, ROLLOVER, 2},
        {"rollover not enabled", [](ui::Dial& d) { d.getModel()->setRollover(true); }, DEFAULT, 2},
        {"rollover without a rollover icon",
         [&](ui::Dial& d) {
             rollover(d);
             d.setRolloverIcon(2, nullptr);
         },
         DEFAULT, 2},
        {"disabled", [](ui::Dial& d) { d.setEnabled(false); }, DISABLED, 2},
        {"disabled in rollover", [&](ui::Dial& d) { rollover(d); d.setEnabled(false); }, DISABLED, 2},
        {"disabled without a disabled icon",
         [](ui::Dial& d) {
             d.setEnabled(false);
             d.setDisabledIcon(2, nullptr);
         },
         DEFAULT, 2},
        {"pressed, then disabled", [&](ui::Dial& d) { press3(d); d.setEnabled(false); }, PRESSED, 3},
        {"the selection reset by fewer ticks", [](ui::Dial& d) { d.setTickCount(2); }, DEFAULT, 0},
        {"no icon at all", [](ui::Dial& d) { d.setIcon(2, nullptr); }, NONE, 0},
        {"no ticks", [](ui::Dial& d) { d.setTickCount(0); }, NONE, 0},
        {"no model", [](ui::Dial& d) { d.setModel(nullptr); }, NONE, 0},
    };
    GlCanvas& canvas = GlCanvas::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Dial* dial = fullDial();
        c.arrange(*dial);
        canvas.begin(20, 16);
        dial->paint(canvas.graphics());
        const GlCanvas::Pixels pixels = canvas.read();
        if (c.kind == NONE) {
            EXPECT_EQ(pixels.alpha(0, 0), 0);
            EXPECT_EQ(pixels.alpha(5, 5), 0);
        } else {
            // The whole icon at the top-left corner, nothing beside or below it.
            const uint32_t expected = colorOf(c.kind, c.tick);
            for (const auto& [x, y] : {std::pair{0, 0}, {ICON_WIDTH - 1, 0}, {0, ICON_HEIGHT - 1},
                                       {ICON_WIDTH - 1, ICON_HEIGHT - 1}, {5, 5}}) {
                EXPECT_EQ(pixels.rgb(x, y), expected) << x << ", " << y;
                EXPECT_EQ(pixels.alpha(x, y), 255);
            }
            EXPECT_EQ(pixels.alpha(ICON_WIDTH, 0), 0);
            EXPECT_EQ(pixels.alpha(0, ICON_HEIGHT), 0);
        }
        // The size follows the picture drawn, including the fallback to the default icon, and is
        // zero when the state has none.
        EXPECT_EQ(dial->getPreferredSize(),
                  c.kind == NONE ? ui::Dimension(0, 0) : ui::Dimension(ICON_WIDTH, ICON_HEIGHT));
        util::release(dial);
    }
}

} // namespace
