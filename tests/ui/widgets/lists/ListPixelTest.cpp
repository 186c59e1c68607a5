// A long list drawn into the headless context inside a scrolled viewport: the rows in view at
// their offsets, the selection background on the selected rows, nothing beyond the cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "GlCanvas.h"
#include "TreeHarness.h"
#include "ui/core/LayoutManager.h"
#include "ui/core/String.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/widgets/lists/DefaultListModel.h"
#include "ui/widgets/lists/List.h"
#include "ui/widgets/panes/Viewport.h"
#include "util/Ref.h"

namespace {

// With 12 pixels a row the list is 1,200,000 pixels high, far more than the 50 pixel viewport
// shows.
constexpr uint32_t ROWS = 100000;
constexpr int ROW_HEIGHT = 12;
constexpr int CELL_WIDTH = 70;
// Written as 0xRRGGBB to compare with pixels.rgb(). BLUE and RED must match the background and
// selection colours set on the list.
constexpr uint32_t BLUE = 0x0000ffu;
constexpr uint32_t RED = 0xff0000u;

TEST(ListPixels, VisibleRowsAtTheirOffsetsWithTheSelectionBackground)
{
    // Empty texts: the cells show their backgrounds only.
    const auto model = util::Ref<ui::DefaultListModel>::adopt(new ui::DefaultListModel());
    const auto empty = util::Ref<ui::String>::adopt(new ui::String(""));
    for (uint32_t i = 0; i < ROWS; ++i) {
        model->addElement(empty.get());
    }
    const auto list = util::Ref<ui::List>::adopt(new ui::List(model.get()));
    list->setFixedCellHeight(ROW_HEIGHT);
    list->setFixedCellWidth(CELL_WIDTH);
    // The list and the viewport are both left transparent, so columns 70 to 99 of the 100 pixel
    // wide viewport, right of the cells, are expected to stay 0.
    list->setOpaque(false);
    list->setBackgroundColor(ui::Color(0.0f, 0.0f, 1.0f, 1.0f));
    list->setSelectionBackground(ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
    list->setSelectionMode(ui::LIST_SELECTION_MODE_MULTIPLE_INTERVAL);
    list->setSelectedIndices(std::vector<uint32_t>{501, 503, 90000});

    // The viewport lives in a displayable tree, where the list measures its cells.
    test::TreeHarness tree;
    const int viewX = 10;
    const int viewY = 10;
    const auto viewport = util::Ref<ui::Viewport>::adopt(new ui::Viewport(list.get()));
    viewport->setOpaque(false);
    tree.add(viewport.get());
    viewport->setBounds(viewX, viewY, 100, 50);
    // Lays out the viewport directly, so that the list has its full height before the scroll
    // positions are applied.
    viewport->getLayout()->layoutContainer(*viewport);
    ASSERT_EQ(list->getHeight(), int(ROWS) * ROW_HEIGHT);

    // The top, a start inside row 500, the very end, and a start inside row 89999. The second and
    // fourth bring the selected rows into view, at offsets that cut the first row.
    const int scrolls[] = {0, 500 * ROW_HEIGHT + 5, int(ROWS) * ROW_HEIGHT - 50, 90000 * ROW_HEIGHT - 7};
    for (int scroll : scrolls) {
        SCOPED_TRACE(testing::Message() << "scrolled to " << scroll);
        viewport->setViewPosition(ui::Point(0, scroll));
        GlCanvas& canvas = GlCanvas::get();
        ASSERT_NE(canvas.getContext(), nullptr);
        // The canvas is larger than the viewport's area, which ends at 110, 60, so drawing outside
        // it on any side is caught.
        canvas.begin(130, 80);
        ui::OglGraphics& g = canvas.graphics();
        g.translate(viewX, viewY);
        viewport->paint(g);
        const GlCanvas::Pixels pixels = canvas.read();

        const std::set<int> selected = {501, 503, 90000};
        // Stops after five wrong pixels, so a shifted row does not flood the output.
        int wrong = 0;
        for (int y = 0; y < pixels.height && wrong < 5; ++y) {
            for (int x = 0; x < pixels.width && wrong < 5; ++x) {
                uint32_t expected = 0;
                const int inX = x - viewX;
                const int inY = y - viewY;
                if (inX >= 0 && inX < CELL_WIDTH && inY >= 0 && inY < 50) {
                    // Scrolled to 6005, inY 6 gives 6011 / 12 = 500, a blue row, and inY 7 gives
                    // 6012 / 12 = 501, the first red one.
                    const int row = (inY + scroll) / ROW_HEIGHT;
                    expected = selected.count(row) != 0 ? RED : BLUE;
                }
                if (pixels.rgb(x, y) != expected) {
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << pixels.rgb(x, y) << " instead of "
                                  << expected;
                    ++wrong;
                }
            }
        }
        const uint32_t first = uint32_t(scroll / ROW_HEIGHT);
        EXPECT_EQ(list->getFirstVisibleIndex(), first);
        // 49 is the last pixel line of the viewport. Scrolled to 6005 this gives 6054 / 12 = 504,
        // a row that is only partly in view.
        EXPECT_EQ(list->getLastVisibleIndex(), uint32_t((scroll + 49) / ROW_HEIGHT));
    }
}

} // namespace
