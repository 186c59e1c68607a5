#pragma once

#include <cstdint>

#include "ui/core/LayoutManager.h"

namespace ui {

// Equal cells filled row by row, invisible children included. With a row count the columns
// follow from the child count, otherwise the rows from the column count. Cells may be
// fractional: children get their cells' exact bounds.
class GridLayout : public LayoutManager {
public:
    GridLayout();
    // Both counts 0 log a warning; such a grid is laid out as one row.
    GridLayout(uint32_t rows, uint32_t columns, int32_t horizontalGap = 6, int32_t verticalGap = 6);
    ~GridLayout() override;

    Dimension getMinimumSize(Container& container) override;
    Dimension getPreferredSize(Container& container) override;
    void layoutContainer(Container& container) override;

    uint32_t getColumnCount() const { return m_columnCount; }
    int32_t getHorizontalGap() const { return m_horizontalGap; }
    uint32_t getRowCount() const { return m_rowCount; }
    int32_t getVerticalGap() const { return m_verticalGap; }
    // Setting both counts to 0 logs a warning.
    void setColumnCount(uint32_t columns);
    void setHorizontalGap(int32_t gap) { m_horizontalGap = gap; }
    void setRowCount(uint32_t rows);
    void setVerticalGap(int32_t gap) { m_verticalGap = gap; }

private:
    // Rows and columns used for n children (n > 0).
    void getGrid(uint32_t n, uint32_t& rows, uint32_t& columns) const;
    Dimension getSize(Container& container, bool minimum) const;
    void checkCounts(const char* operation) const;

    uint32_t m_rowCount;
    uint32_t m_columnCount;
    int32_t m_horizontalGap;
    int32_t m_verticalGap;
};

} // namespace ui
