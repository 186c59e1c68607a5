#pragma once

#include <cstdint>

#include "ui/base/HorizontalAlignment.h"
#include "ui/core/LayoutManager.h"

namespace ui {

// Places the visible children at their preferred sizes in rows, wrapping at the container's
// width, each row aligned left, right or centred and its children centred vertically.
class FlowLayout : public LayoutManager {
public:
    FlowLayout();
    explicit FlowLayout(HorizontalAlignment alignment, int32_t horizontalGap = 6, int32_t verticalGap = 6);
    ~FlowLayout() override;

    Dimension getMinimumSize(Container& container) override;
    // One row of all the children.
    Dimension getPreferredSize(Container& container) override;
    void layoutContainer(Container& container) override;

    HorizontalAlignment getAlignment() const { return m_alignment; }
    int32_t getHorizontalGap() const { return m_horizontalGap; }
    int32_t getVerticalGap() const { return m_verticalGap; }
    void setAlignment(HorizontalAlignment alignment) { m_alignment = alignment; }
    void setHorizontalGap(int32_t gap) { m_horizontalGap = gap; }
    void setVerticalGap(int32_t gap) { m_verticalGap = gap; }

private:
    HorizontalAlignment m_alignment;
    int32_t m_horizontalGap;
    int32_t m_verticalGap;
};

} // namespace ui
