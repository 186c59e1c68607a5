// A scroll pane drawn into the headless context: the view's pixels appear shifted by the scroll
// position and only inside the viewport; the thumbs lie where the models put them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "GlCanvas.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/LayoutManager.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/widgets/panes/ScrollBar.h"
#include "ui/widgets/panes/ScrollPane.h"
#include "ui/widgets/panes/Viewport.h"
#include "util/Ref.h"

namespace {

constexpr int BAND = 10;
constexpr uint32_t BACKGROUND = 0x0000ffu;
// The thumb's red at alpha 0.8 over the blue background.
constexpr int THUMB_RED = 204;
constexpr int THUMB_BLUE = 51;

// The colour of the view at a point of its own: 10-unit bands across in red, down in green.
uint32_t stripeAt(int x, int y) { return uint32_t(40 + 30 * ((x / BAND) % 7)) << 16 | uint32_t(40 + 30 * ((y / BAND) % 7)) << 8; }

class Stripes : public ui::Component {
public:
    Stripes(int width, int height) { setPreferredSize(width, height); }

protected:
    void paintComponent(ui::Graphics& g) override
    {
        for (int y = 0; y < getHeight(); y += BAND) {
            for (int x = 0; x < getWidth(); x += BAND) {
                const uint32_t rgb = stripeAt(x, y);
                g.setColor(ui::Color(int(rgb >> 16), int(rgb >> 8 & 0xff), 0, 255));
                g.fillRect(x, y, BAND, BAND);
            }
        }
    }
};

// The thumb of a bar as the model puts it, in the bar's coordinates: the window scaled to the
// bar's length, at least 14 long.
ui::Rectangle expectedThumb(const ui::ScrollBar& bar)
{
    const bool vertical = bar.getOrientation() == ui::ORIENT_VERTICAL;
    const double length = vertical ? bar.getHeight() : bar.getWidth();
    const double scale = length / (double(bar.getMaximum()) - bar.getMinimum());
    const int start = int((bar.getValue() - bar.getMinimum()) * scale);
    int extent = int(bar.getVisibleAmount() * scale);
    extent = extent <= 14 ? 14 : extent;
    return vertical ? ui::Rectangle(0, start, bar.getWidth(), extent) : ui::Rectangle(start, 0, extent, bar.getHeight());
}

bool isThumb(const GlCanvas::Pixels& pixels, int x, int y)
{
    return std::abs(pixels.red(x, y) - THUMB_RED) <= 2 && pixels.green(x, y) == 0
        && std::abs(pixels.blue(x, y) - THUMB_BLUE) <= 2;
}

// Where the rounded thumb is sure to be (inset by its corner radius) it is painted; outside it,
// grown by a pixel, the background shows.
void expectThumb(const GlCanvas::Pixels& pixels, const ui::Rectangle& thumb, const ui::Rectangle& bar)
{
    int wrong = 0;
    for (int y = bar.getY(); y < bar.getY() + bar.getHeight() && wrong < 5; ++y) {
        for (int x = bar.getX(); x < bar.getX() + bar.getWidth() && wrong < 5; ++x) {
            const int tx = x - thumb.getX();
            const int ty = y - thumb.getY();
            const bool inside = tx >= 2 && ty >= 2 && tx < thumb.getWidth() - 2 && ty < thumb.getHeight() - 2;
            const bool outside = tx < -1 || ty < -1 || tx > thumb.getWidth() || ty > thumb.getHeight();
            if (inside && !isThumb(pixels, x, y)) {
                ADD_FAILURE() << "no thumb at " << x << ", " << y << ": " << std::hex << pixels.rgb(x, y);
                ++wrong;
            } else if (outside && pixels.rgb(x, y) != BACKGROUND) {
                ADD_FAILURE() << "not the background at " << x << ", " << y << ": " << std::hex << pixels.rgb(x, y);
                ++wrong;
            }
        }
    }
}

TEST(ScrollPixels, OnlyTheVisiblePartOfTheViewAtTheScrollOffset)
{
    // A pane at (10, 10), 140 x 90, with a border of 6 all round, over a 400 x 300 view.
    const int paneX = 10;
    const int paneY = 10;
    const auto view = util::Ref<Stripes>::adopt(new Stripes(400, 300));
    const auto pane = util::Ref<ui::ScrollPane>::adopt(new ui::ScrollPane(view.get()));
    pane->setBorder(util::Ref<ui::EmptyBorder>::adopt(new ui::EmptyBorder(6, 6, 6, 6)).get());
    pane->setBackgroundColor(ui::Color(0.0f, 0.0f, 1.0f, 1.0f));
    pane->setBounds(paneX, paneY, 140, 90);
    ui::Viewport* viewport = pane->getViewport();
    ui::ScrollBar* horizontal = pane->getHorizontalScrollBar();
    ui::ScrollBar* vertical = pane->getVerticalScrollBar();
    horizontal->setOpaque(false);
    vertical->setOpaque(false);
    pane->getLayout()->layoutContainer(*pane);
    viewport->getLayout()->layoutContainer(*viewport);
    ASSERT_EQ(viewport->getBounds(), ui::Rectangle(6, 6, 116, 66));

    struct Case {
        int x, y;
    };
    const Case scrolls[] = {{0, 0}, {37, 53}, {400 - 116, 300 - 66}, {123, 7}};
    for (const Case& scroll : scrolls) {
        SCOPED_TRACE(testing::Message() << "scrolled to " << scroll.x << ", " << scroll.y);
        horizontal->setValue(scroll.x);
        vertical->setValue(scroll.y);
        ASSERT_EQ(viewport->getViewPosition().getX(), scroll.x);
        ASSERT_EQ(viewport->getViewPosition().getY(), scroll.y);

        GlCanvas& canvas = GlCanvas::get();
        ASSERT_NE(canvas.getContext(), nullptr);
        canvas.begin(170, 120);
        ui::OglGraphics& g = canvas.graphics();
        g.translate(paneX, paneY);
        pane->paint(g);
        const GlCanvas::Pixels pixels = canvas.read();

        // The viewport shows the view from the scroll position; the rest of the pane (border,
        // bars' tracks, corner) shows the background; nothing is drawn outside the pane.
        const ui::Rectangle inner(paneX + 6, paneY + 6, 116, 66);
        int wrong = 0;
        for (int y = 0; y < pixels.height && wrong < 5; ++y) {
            for (int x = 0; x < pixels.width && wrong < 5; ++x) {
                uint32_t expected = 0;
                if (inner.contains(x, y) && x < inner.getX() + inner.getWidth() && y < inner.getY() + inner.getHeight()) {
                    expected = stripeAt(x - inner.getX() + scroll.x, y - inner.getY() + scroll.y);
                } else if (x >= paneX && y >= paneY && x < paneX + 140 && y < paneY + 90) {
                    continue;  // background or thumbs, checked below
                }
                if (pixels.rgb(x, y) != expected) {
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << pixels.rgb(x, y) << " instead of "
                                  << expected;
                    ++wrong;
                }
            }
        }
        // The border shows the background only.
        for (int i = 0; i < 140; ++i) {
            EXPECT_EQ(pixels.rgb(paneX + i, paneY + 2), BACKGROUND) << i;
        }
        // The thumbs, computed from the models, in canvas coordinates.
        ui::Rectangle verticalThumb = expectedThumb(*vertical);
        verticalThumb.translate(paneX + vertical->getX(), paneY + vertical->getY());
        ui::Rectangle horizontalThumb = expectedThumb(*horizontal);
        horizontalThumb.translate(paneX + horizontal->getX(), paneY + horizontal->getY());
        ui::Rectangle verticalBounds = vertical->getBounds();
        verticalBounds.translate(paneX, paneY);
        ui::Rectangle horizontalBounds = horizontal->getBounds();
        horizontalBounds.translate(paneX, paneY);
        expectThumb(pixels, verticalThumb, verticalBounds);
        expectThumb(pixels, horizontalThumb, horizontalBounds);
        // The corner between the bars is the background.
        EXPECT_EQ(pixels.rgb(paneX + 128, paneY + 78), BACKGROUND);
    }
}

// A thumb smaller than 8 across is not painted: a bar 6 wide shows only its background.
TEST(ScrollPixels, ThinBarsPaintNoThumb)
{
    const auto bar = util::Ref<ui::ScrollBar>::adopt(new ui::ScrollBar(ui::ORIENT_VERTICAL, 0, 50, 0, 100));
    bar->setBackgroundColor(ui::Color(0.0f, 0.0f, 1.0f, 1.0f));
    GlCanvas& canvas = GlCanvas::get();
    ASSERT_NE(canvas.getContext(), nullptr);
    for (int width : {6, 8}) {
        bar->setBounds(0, 0, width, 40);
        canvas.begin(20, 50);
        bar->paint(canvas.graphics());
        const GlCanvas::Pixels pixels = canvas.read();
        EXPECT_EQ(pixels.rgb(width / 2, 10), width < 8 ? BACKGROUND : 0xcc0033u) << width;
        EXPECT_EQ(pixels.rgb(width / 2, 30), BACKGROUND) << width;
        EXPECT_EQ(pixels.rgb(width + 2, 10), 0u) << width;
    }
}

} // namespace
