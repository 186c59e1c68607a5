/*
 * Places visible children in rows at their preferred sizes, starting a new row when the next child
 * does not fit. Each row is measured first and then positioned, because its alignment and the
 * vertical centring of its children depend on the row's total width and greatest height. The size
 * queries, in contrast, describe a single row holding every visible child.
 */
#include "ui/core/FlowLayout.h"

#include <algorithm>

#include "ui/core/Container.h"

namespace ui {

FlowLayout::FlowLayout() : FlowLayout(ALIGN_HORIZONTAL_CENTER, 6, 6) {}

FlowLayout::FlowLayout(HorizontalAlignment alignment, int32_t horizontalGap, int32_t verticalGap)
    : m_alignment(alignment), m_horizontalGap(horizontalGap), m_verticalGap(verticalGap)
{
}

FlowLayout::~FlowLayout() = default;

Dimension FlowLayout::getPreferredSize(Container& container)
{
    const uint32_t count = container.getComponentCount();
    double width = 0.0;
    double height = 0.0;
    for (uint32_t i = 0; i < count; ++i) {
        const Component* child = container.getComponent(i);
        if (child->isVisible()) {
            const Dimension d = child->getPreferredSize();
            width += d.width;
            height = std::max(height, d.height);
        }
    }
    // A gap between every two children, visible or not.
    if (count > 0) {
        // Three children with a gap of 6 add 12, even if one of them is hidden.
        width += static_cast<double>(count - 1) * m_horizontalGap;
    }
    const Insets insets = container.getInsets();
    return Dimension(width + insets.left + insets.right, height + insets.top + insets.bottom);
}

Dimension FlowLayout::getMinimumSize(Container& container) { return getPreferredSize(container); }

void FlowLayout::layoutContainer(Container& container)
{
    const uint32_t count = container.getComponentCount();
    if (count == 0) {
        return;
    }
    const Dimension size = container.getSize();
    const Insets insets = container.getInsets();
    const int availWidth = size.getWidth() - (insets.left + insets.right);
    const int rightEdge = availWidth + insets.left;
    double y = insets.top;
    uint32_t start = 0;
    while (start < count) {
        // Gather a row: the first visible child is always taken.
        uint32_t end = start;
        uint32_t taken = 0;
        double x = 0.0;
        double rowWidth = 0.0;
        double rowHeight = 0.0;
        // Either a hidden child is skipped or the first visible one is taken, so end moves past
        // start and the outer loop finishes.
        for (; end < count; ++end) {
            const Component* child = container.getComponent(end);
            if (!child->isVisible()) {
                continue;
            }
            const Dimension d = child->getPreferredSize();
            // x already includes the gap after the previous child. With width 100, no insets, gap
            // 6 and children 40 wide, the third would end at 92 + 40 = 132 and starts a new row.
            if (taken > 0 && x + d.width > size.getWidth()) {
                break;
            }
            x += d.width + m_horizontalGap;
            rowWidth += d.width;
            rowHeight = std::max(rowHeight, d.height);
            ++taken;
        }
        if (taken > 1) {
            rowWidth += static_cast<double>(taken - 1) * m_horizontalGap;
        }
        double rowX;
        if (m_alignment == ALIGN_HORIZONTAL_LEFT) {
            rowX = insets.left;
        } else if (m_alignment == ALIGN_HORIZONTAL_RIGHT) {
            rowX = rightEdge - rowWidth;
        } else {
            // In that example the row is 40 + 6 + 40 = 86 wide and starts at (100 - 86) * 0.5 = 7.
            rowX = (availWidth - rowWidth) * 0.5 + insets.left;
        }
        // The count is read again on each pass, since resizing or moving a child may change the
        // container.
        for (uint32_t i = start; i < end && i < container.getComponentCount(); ++i) {
            Component* child = container.getComponent(i);
            if (!child->isVisible()) {
                continue;
            }
            const Dimension d = child->getPreferredSize();
            child->setSize(d);
            // A child 20 high in a row 30 high sits 5 below the row's top.
            child->setLocation(Point(rowX, y + (rowHeight - d.height) * 0.5));
            rowX += child->getWidth() + m_horizontalGap;
        }
        // A last stretch of hidden children takes no vertical space.
        if (taken > 0) {
            y += rowHeight + m_verticalGap;
        }
        start = end;
    }
}

} // namespace ui
