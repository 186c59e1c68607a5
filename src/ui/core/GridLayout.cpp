/*
 * Divides a container into equal cells and fills them row by row in child order. getGrid() turns
 * the configured counts and the number of children into the actual grid, and both measuring and
 * layout use it, so they agree on its shape. A nonzero row count takes precedence and the columns
 * follow from it; the column count matters only when the row count is 0.
 */
#include "ui/core/GridLayout.h"

#include <algorithm>

#include "ui/core/Container.h"
#include "util/Log.h"

namespace ui {

GridLayout::GridLayout() : GridLayout(1, 0, 6, 6) {}

GridLayout::GridLayout(uint32_t rows, uint32_t columns, int32_t horizontalGap, int32_t verticalGap)
    : m_rowCount(rows), m_columnCount(columns), m_horizontalGap(horizontalGap), m_verticalGap(verticalGap)
{
    checkCounts("GridLayout");
}

GridLayout::~GridLayout() = default;

void GridLayout::checkCounts(const char* operation) const
{
    // Only warns: the counts stay as set, and getGrid() has a branch for this case.
    if (m_rowCount == 0 && m_columnCount == 0) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "GridLayout::" << operation
                                          << ": both the row and the column count are 0; laid out as one row.";
    }
}

void GridLayout::setRowCount(uint32_t rows)
{
    m_rowCount = rows;
    checkCounts("setRowCount");
}

void GridLayout::setColumnCount(uint32_t columns)
{
    m_columnCount = columns;
    checkCounts("setColumnCount");
}

void GridLayout::getGrid(uint32_t n, uint32_t& rows, uint32_t& columns) const
{
    if (m_rowCount != 0) {
        // Needs n > 0, or rows becomes 0 and the next line divides by it. Five children with a row
        // count of 2 give (5 + 1) / 2 = 3 columns; three children with a row count of 10 give 3
        // rows.
        rows = std::min(n, m_rowCount);
        columns = (n + rows - 1) / rows;
    } else if (m_columnCount != 0) {
        columns = std::min(n, m_columnCount);
        rows = (n + columns - 1) / columns;
    } else {
        rows = 1;
        columns = n;
    }
}

Dimension GridLayout::getSize(Container& container, bool minimum) const
{
    const Insets insets = container.getInsets();
    const uint32_t n = container.getComponentCount();
    Dimension size(insets.left + insets.right, insets.top + insets.bottom);
    // Leaves before getGrid() and before columns - 1, which would wrap around for an empty grid.
    if (n == 0) {
        return size;
    }
    uint32_t rows = 0;
    uint32_t columns = 0;
    getGrid(n, rows, columns);
    double cellWidth = 0.0;
    double cellHeight = 0.0;
    for (uint32_t i = 0; i < n; ++i) {
        const Component* child = container.getComponent(i);
        // Hidden children do not influence the cell size, though they still count towards the grid
        // and occupy a cell.
        if (child->isVisible()) {
            const Dimension d = minimum ? child->getMinimumSize() : child->getPreferredSize();
            cellWidth = std::max(cellWidth, d.width);
            cellHeight = std::max(cellHeight, d.height);
        }
    }
    // Three columns of 40 with a gap of 6 add 3 * 40 + 2 * 6 = 132 to the insets.
    size.width += columns * cellWidth + static_cast<double>(columns - 1) * m_horizontalGap;
    size.height += rows * cellHeight + static_cast<double>(rows - 1) * m_verticalGap;
    return size;
}

Dimension GridLayout::getMinimumSize(Container& container) { return getSize(container, true); }

Dimension GridLayout::getPreferredSize(Container& container) { return getSize(container, false); }

// Each child gets its cell's exact bounds: setSize would truncate the fractional location that
// the cell starts at.
void GridLayout::layoutContainer(Container& container)
{
    const uint32_t n = container.getComponentCount();
    if (n == 0) {
        return;
    }
    uint32_t rows = 0;
    uint32_t columns = 0;
    getGrid(n, rows, columns);
    const Insets insets = container.getInsets();
    // The cast to int keeps the arithmetic signed, so a container too small for its gaps gives a
    // negative size, not a huge one. Width 112, no insets, three columns and gap 6 give (112 - 12)
    // / 3, about 33.33.
    const double cellWidth =
        static_cast<double>(container.getWidth() - (insets.left + insets.right) - static_cast<int>(columns - 1) * m_horizontalGap)
        / columns;
    const double cellHeight =
        static_cast<double>(container.getHeight() - (insets.top + insets.bottom) - static_cast<int>(rows - 1) * m_verticalGap)
        / rows;
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t k = 0; k < columns; ++k) {
            const uint32_t index = r * columns + k;
            // The last row may be only partly filled, and setBounds() may have changed the number
            // of children, so both counts are checked.
            if (index >= n || index >= container.getComponentCount()) {
                return;
            }
            container.getComponent(index)->setBounds(Rectangle(insets.left + (m_horizontalGap + cellWidth) * k,
                insets.top + (m_verticalGap + cellHeight) * r, cellWidth, cellHeight));
        }
    }
}

} // namespace ui
