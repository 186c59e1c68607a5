// The combo box's look drawn into the headless context and read back: the gradient and the
// arrow at the places computed here, the current value without a check mark, and the popup's
// rows with the check mark only beside the chosen item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GlCanvas.h"
#include "TreeHarness.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/String.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/widgets/lists/List.h"
#include "ui/widgets/menus/BasicComboPopup.h"
#include "ui/widgets/menus/ComboBox.h"
#include "ui/widgets/menus/ComboBoxUi.h"
#include "ui/widgets/panes/RootPane.h"
#include "util/AutoRef.h"
#include "util/Ref.h"
#include "util/services.h"

namespace {

struct Bounds {
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < 0; }
};

// The bounds (right and bottom exclusive) of the pixels that pass the test, inside the area.
template <class Test>
Bounds boundsOf(const GlCanvas::Pixels& pixels, Test test, int x0 = 0, int y0 = 0, int x1 = 1 << 20, int y1 = 1 << 20)
{
    Bounds b;
    for (int y = std::max(0, y0); y < std::min(pixels.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(pixels.width, x1); ++x) {
            if (test(x, y)) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
        }
    }
    return b;
}

GlCanvas::Pixels paint(ui::Component& component)
{
    GlCanvas& canvas = GlCanvas::get();
    canvas.begin(component.getWidth(), component.getHeight());
    component.paint(canvas.graphics());
    return canvas.read();
}

util::Ref<ui::String> text(const char* value) { return util::Ref<ui::String>::adopt(new ui::String(value)); }

// A box 100 x 26 with insets 2, a grey background, a red foreground and three items.
util::Ref<ui::ComboBox> makeBox()
{
    auto box = util::Ref<ui::ComboBox>::adopt(new ui::ComboBox());
    box->setBorder(util::Ref<ui::EmptyBorder>::adopt(new ui::EmptyBorder(2, 2, 2, 2)).get());
    box->setOpaque(false);
    box->setBackgroundColor(ui::Color(0.5f, 0.5f, 0.5f, 1.0f));
    box->setForegroundColor(ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
    for (const char* item : {"Wide", "Medium", "Slim"}) {
        box->addItem(text(item).get());
    }
    box->setSize(ui::Dimension(100, 26));
    return box;
}

ui::List* listOf(ui::ComboBox& box)
{
    return dynamic_cast<ui::ComboBoxUi*>(box.getUi())->getPopup()->getList();
}

TEST(ComboBoxPixels, GradientAndArrowAtTheirPlaces)
{
    const auto box = makeBox();
    ASSERT_NE(GlCanvas::get().getContext(), nullptr);
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        box->setEnabled(enabled);
        const GlCanvas::Pixels pixels = paint(*box);
        // The arrow area is (87, 5, 8, 16): the 8 x 8 arrow at (87, 9), pointing down.
        const Bounds arrow = boundsOf(pixels, [&](int x, int y) {
            return pixels.red(x, y) > pixels.green(x, y) + 40;
        });
        EXPECT_EQ(arrow.left, 87);
        EXPECT_EQ(arrow.top, 9);
        EXPECT_EQ(arrow.right, 95);
        // The tip's row (pixel centres at y 16.5) holds no pixel centre inside the triangle.
        EXPECT_EQ(arrow.bottom, 16);
        const auto widthOfRow = [&](int y) {
            int n = 0;
            for (int x = 80; x < 100; ++x) {
                n += pixels.red(x, y) > pixels.green(x, y) + 40 ? 1 : 0;
            }
            return n;
        };
        EXPECT_EQ(widthOfRow(9), 8) << "the wide side on top";
        EXPECT_EQ(widthOfRow(15), 2) << "narrowing to the point below";

        // Nothing in the insets; the gradient from the background (0.1 darker when disabled) at
        // the top to 0.2 darker still at the bottom.
        EXPECT_EQ(pixels.alpha(1, 10), 0);
        EXPECT_EQ(pixels.alpha(98, 10), 0);
        EXPECT_EQ(pixels.alpha(50, 0), 0);
        EXPECT_EQ(pixels.alpha(50, 25), 0);
        const float top = enabled ? 0.5f : 0.4f;
        const int h = 22;
        for (int y : {2, 12, 23}) {
            const float expected = top - 0.2f * (float(y - 2) + 0.5f) / float(h);
            EXPECT_NEAR(pixels.green(50, y), expected * 255.0f, 3.0) << "row " << y;
        }
    }
}

TEST(ComboBoxPixels, TheCurrentValueShowsWithoutACheckMark)
{
    const auto box = makeBox();
    ASSERT_NE(GlCanvas::get().getContext(), nullptr);
    listOf(*box)->setForegroundColor(ui::Color(0.0f, 1.0f, 0.0f, 1.0f));
    const auto green = [](const GlCanvas::Pixels& p) {
        return [&p](int x, int y) { return p.green(x, y) > 100 && p.red(x, y) < 100; };
    };
    const GlCanvas::Pixels none = paint(*box);
    EXPECT_TRUE(boundsOf(none, green(none)).empty()) << "no value without a selection";

    box->setSelectedIndex(2);
    const GlCanvas::Pixels chosen = paint(*box);
    const Bounds value = boundsOf(chosen, green(chosen));
    ASSERT_FALSE(value.empty());
    // The value area is (5, 5, 82, 16); the text starts at its left, with no mark before it.
    EXPECT_GE(value.left, 5);
    EXPECT_LE(value.left, 7);
    EXPECT_GE(value.top, 5);
    EXPECT_LE(value.bottom, 21);
    EXPECT_LT(value.right, 87);
}

TEST(ComboBoxPixels, TheCheckMarkOnlyBesideTheChosenRow)
{
    test::TreeHarness tree{300, 200};
    util::AutoRef holder;
    auto* rootPane = new ui::RootPane();
    holder.setPointer(rootPane);
    util::release(rootPane);
    tree.add(rootPane);
    rootPane->setBounds(0, 0, 300, 200);
    rootPane->getContentPane()->setLayout(nullptr);

    // Items without text: only the marks draw.
    const auto box = util::Ref<ui::ComboBox>::adopt(new ui::ComboBox());
    for (int i = 0; i < 3; ++i) {
        box->addItem(text("").get());
    }
    box->setBounds(20, 80, 100, 26);
    rootPane->getContentPane()->add(box.get());
    tree.validate();
    box->setSelectedIndex(1);
    box->showPopup();
    tree.validate();
    ASSERT_TRUE(box->isPopupVisible());
    ui::List* list = listOf(*box);
    list->setForegroundColor(ui::Color(0.0f, 1.0f, 0.0f, 1.0f));
    list->setSelectionForeground(ui::Color(1.0f, 0.0f, 0.0f, 1.0f));
    list->setSelectionBackground(ui::Color(0.0f, 0.0f, 0.0f, 0.0f));
    list->setOpaque(false);

    ASSERT_NE(GlCanvas::get().getContext(), nullptr);
    for (uint32_t highlighted : {1u, 2u}) {
        SCOPED_TRACE(testing::Message() << "row " << highlighted << " highlighted");
        list->setSelectedIndex(highlighted);
        const GlCanvas::Pixels pixels = paint(*list);
        for (uint32_t row = 0; row < 3; ++row) {
            const ui::Rectangle cell = list->getCellBounds(row, row);
            const Bounds drawn = boundsOf(pixels, [&](int x, int y) { return pixels.alpha(x, y) > 0; }, cell.getX(),
                                          cell.getY(), cell.getX() + cell.getWidth(), cell.getY() + cell.getHeight());
            if (row != 1) {
                EXPECT_TRUE(drawn.empty()) << "no mark in row " << row;
                continue;
            }
            ASSERT_FALSE(drawn.empty());
            EXPECT_LE(drawn.right - drawn.left, 10) << "a mark about 8 wide";
            // In the highlighted row the mark takes the selection foreground, else the foreground.
            const int x = (drawn.left + drawn.right) / 2;
            const Bounds red = boundsOf(pixels, [&](int px, int py) { return pixels.red(px, py) > 100; }, cell.getX(),
                                        cell.getY(), cell.getX() + cell.getWidth(), cell.getY() + cell.getHeight());
            EXPECT_EQ(!red.empty(), highlighted == 1) << "at " << x;
        }
    }
}

} // namespace
