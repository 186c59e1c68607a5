/*
 * Draws a single row of equally wide tabs, measures the pane and finds the tab under a point.
 * getTabBounds() is the one source of the geometry: paint() reaches it through the pane, and
 * tabForCoordinate() calls it directly, so a press hits what was drawn. installUi() also gives the
 * pane the layout that places the children below the row.
 */
#include "ui/widgets/panes/TabbedPaneUi.h"

#include <algorithm>

#include "ui/graphics/Graphics.h"
#include "ui/widgets/panes/TabbedPane.h"
#include "ui/widgets/panes/TabbedPaneLayout.h"
#include "util/Ref.h"

namespace ui {

namespace {

// The largest of the children's sizes per axis, plus the tab row.
template <class Measure>
Dimension sizeOverChildren(const Component& component, Measure measure)
{
    double width = 0.0;
    double height = 0.0;
    // Hidden children count too, so switching tabs does not change the result. Children of 100 by
    // 50 and 80 by 70 give 100 by 70 plus TAB_HEIGHT; no children leave just the row's height.
    if (const auto* container = dynamic_cast<const Container*>(&component)) {
        for (uint32_t i = 0; i < container->getComponentCount(); ++i) {
            if (const Component* child = container->getComponent(i)) {
                const Dimension size = measure(*child);
                width = std::max(width, size.width);
                height = std::max(height, size.height);
            }
        }
    }
    return Dimension(width, height + TabbedPaneUi::TAB_HEIGHT);
}

} // namespace

TabbedPaneUi::TabbedPaneUi() = default;

TabbedPaneUi::~TabbedPaneUi() = default;

Dimension TabbedPaneUi::getMinimumSize(Component& component)
{
    return sizeOverChildren(component, [](const Component& child) { return child.getMinimumSize(); });
}

Dimension TabbedPaneUi::getPreferredSize(Component& component)
{
    return sizeOverChildren(component, [](const Component& child) { return child.getPreferredSize(); });
}

void TabbedPaneUi::installUi(Component& component)
{
    ComponentUi::installUi(component);
    if (auto* pane = dynamic_cast<TabbedPane*>(&component)) {
        pane->setLayout(util::Ref<TabbedPaneLayout>::adopt(new TabbedPaneLayout()).get());
    }
}

void TabbedPaneUi::paint(Graphics& g, Component& component)
{
    auto* pane = dynamic_cast<TabbedPane*>(&component);
    if (pane == nullptr) {
        return;
    }
    const int32_t selected = pane->getSelectedIndex();
    // Capped before the cast, so that a huge count cannot turn negative.
    const int32_t count = static_cast<int32_t>(std::min<uint32_t>(pane->getTabCount(), INT32_MAX));
    for (int32_t i = 0; i < count; ++i) {
        const Rectangle r = pane->getBoundsAt(i);
        const int x = static_cast<int>(r.x);
        const int y = static_cast<int>(r.y);
        const int width = static_cast<int>(r.width);
        const int height = static_cast<int>(r.height);
        // Moves the origin to the tab's corner, and the matching call at the loop's end moves it
        // back; leaving the loop body early would shift the tabs after it.
        g.translate(x, y);
        const Color background = pane->getBackgroundColor();
        g.setColor(i == selected ? background.darker() : background);
        g.fillRect(0, 0, width, height);
        g.setColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
        g.drawRect(0, 0, width, height);
        // A tab with neither a title nor a component name is drawn without text.
        if (const char* title = pane->getTitleAt(i)) {
            const Rectangle text = g.getStringBounds(title);
            g.setColor(pane->getForegroundColor());
            g.drawString(title, (width - static_cast<int>(text.width)) / 2, (height - static_cast<int>(text.height)) / 2);
        }
        g.translate(-x, -y);
    }
}

Rectangle TabbedPaneUi::getTabBounds(TabbedPane&, int32_t index)
{
    // Multiplied as double, so a large index does not overflow an int. The index is not checked:
    // one past the last tab gets the place the next tab would have.
    return Rectangle(static_cast<double>(index) * TAB_WIDTH, 0.0, double(TAB_WIDTH), double(TAB_HEIGHT));
}

int32_t TabbedPaneUi::getTabRunCount(TabbedPane&) { return 1; }

int32_t TabbedPaneUi::tabForCoordinate(TabbedPane& pane, int32_t x, int32_t y)
{
    const int32_t count = static_cast<int32_t>(std::min<uint32_t>(pane.getTabCount(), INT32_MAX));
    for (int32_t i = 0; i < count; ++i) {
        if (getTabBounds(pane, i).contains(x, y)) {
            return i;
        }
    }
    return -1;
}

} // namespace ui
