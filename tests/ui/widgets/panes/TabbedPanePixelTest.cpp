// A tabbed pane drawn into the headless context: one row of 50 x 15 cells along the top, the
// selected one darker, titles centred in the pane's foreground colour, and below the row only
// the selected tab's child.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "GlCanvas.h"
#include "ui/core/Event.h"
#include "ui/core/LayoutManager.h"
#include "ui/core/MouseEvent.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/widgets/panes/TabbedPane.h"
#include "util/Ref.h"

namespace {

constexpr int WIDTH = 200;
constexpr int HEIGHT = 80;
constexpr int ROW = 15;
constexpr int CELL = 50;
// The pane's background (0.2, 0.4, 1.0) and the same darkened by 0.1 on each channel.
constexpr uint32_t BACKGROUND = 0x3366ffu;
constexpr uint32_t DARKER = 0x1a4ce6u;

// A child that fills itself with one colour.
class Fill : public ui::Component {
public:
    explicit Fill(uint32_t rgb) : m_rgb(rgb) {}

protected:
    void paintComponent(ui::Graphics& g) override
    {
        g.setColor(ui::Color(int(m_rgb >> 16), int(m_rgb >> 8 & 0xff), int(m_rgb & 0xff), 255));
        g.fillRect(0, 0, getWidth(), getHeight());
    }

private:
    uint32_t m_rgb;
};

class Pane : public ui::TabbedPane {
public:
    void press(int x, int y)
    {
        ui::MouseEvent event(this, ui::MOUSE_EVENT_TYPE_PRESSED, 0.0, ui::EVENT_MODIFIER_BUTTON1, x, y, 1, false);
        processEvent(event);
    }
};

bool near(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > 1) {
            return false;
        }
    }
    return true;
}

uint32_t half(uint32_t rgb) { return (rgb >> 1) & 0x7f7f7fu; }

GlCanvas::Pixels paint(ui::Component& component)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(WIDTH, HEIGHT);
    canvas.graphics().setFont(component.getFont());
    component.paint(canvas.graphics());
    return canvas.read();
}

TEST(TabbedPanePixels, TheTabRowAndTheSelectedChild)
{
    ASSERT_NE(GlCanvas::get().getContext(), nullptr);
    const uint32_t fills[] = {0x00c000u, 0xc000c0u, 0xc0c000u};
    const auto pane = util::Ref<Pane>::adopt(new Pane());
    pane->setOpaque(true);
    pane->setBackgroundColor(ui::Color(0.2f, 0.4f, 1.0f, 1.0f));
    for (uint32_t rgb : fills) {
        pane->add(util::Ref<Fill>::adopt(new Fill(rgb)).get());
    }
    pane->setBounds(0, 0, WIDTH, HEIGHT);
    pane->getLayout()->layoutContainer(*pane);

    // Selected by a press on the tab, as a person would.
    const int presses[][2] = {{10, 5}, {75, 5}, {149, 14}, {0, 0}};
    const int32_t selections[] = {0, 1, 2, 0};
    for (int n = 0; n < 4; ++n) {
        pane->press(presses[n][0], presses[n][1]);
        const int32_t selected = selections[n];
        ASSERT_EQ(pane->getSelectedIndex(), selected);
        SCOPED_TRACE(testing::Message() << "tab " << selected);
        const GlCanvas::Pixels pixels = paint(*pane);
        int wrong = 0;
        for (int y = 0; y < HEIGHT && wrong < 5; ++y) {
            for (int x = 0; x < WIDTH && wrong < 5; ++x) {
                uint32_t expected = 0;
                if (y >= ROW) {
                    expected = fills[selected];
                } else if (x > 3 * CELL) {
                    expected = BACKGROUND;  // beyond the last tab
                } else if (x % CELL >= 2 && x % CELL <= CELL - 2 && y >= 2 && y <= ROW - 3) {
                    expected = x / CELL == selected ? DARKER : BACKGROUND;
                } else {
                    continue;  // the cell's outline
                }
                if (!near(pixels.rgb(x, y), expected)) {
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << pixels.rgb(x, y) << " instead of "
                                  << expected;
                    ++wrong;
                }
            }
        }
        // Each cell is outlined in black: the one-unit line centred on the cell's left edge
        // covers half of the pixel there, which shows half the cell's own colour.
        for (int cell = 0; cell < 3; ++cell) {
            const uint32_t fill = cell == selected ? DARKER : BACKGROUND;
            EXPECT_TRUE(near(pixels.rgb(cell * CELL, 7), half(fill))) << cell << ": " << std::hex << pixels.rgb(cell * CELL, 7);
        }
    }
}

// A title is drawn in the pane's foreground colour, centred in its cell.
TEST(TabbedPanePixels, TitlesAreCentredInTheirCells)
{
    ASSERT_NE(GlCanvas::get().getContext(), nullptr);
    const auto pane = util::Ref<Pane>::adopt(new Pane());
    pane->setOpaque(true);
    pane->setBackgroundColor(ui::Color(0.0f, 0.0f, 1.0f, 1.0f));
    pane->setForegroundColor(ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
    pane->add(util::Ref<Fill>::adopt(new Fill(0x000000u)).get(), "");
    pane->add(util::Ref<Fill>::adopt(new Fill(0x000000u)).get(), "MM");
    pane->setBounds(0, 0, WIDTH, HEIGHT);
    pane->getLayout()->layoutContainer(*pane);
    const GlCanvas::Pixels pixels = paint(*pane);

    // The red pixels of the text, only in the second cell's inside.
    int left = WIDTH;
    int right = -1;
    int top = HEIGHT;
    int bottom = -1;
    for (int y = 0; y < ROW; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (pixels.red(x, y) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, 0) << "no text";
    EXPECT_GT(left, CELL);
    EXPECT_LT(right, 2 * CELL);
    EXPECT_GE(top, 0);
    EXPECT_LT(bottom, ROW);
    // The ink is centred across the cell (within the glyphs' side bearings).
    EXPECT_LE(std::abs((left + right + 1) / 2 - (CELL + CELL / 2)), 2) << left << " to " << right;
}

} // namespace
