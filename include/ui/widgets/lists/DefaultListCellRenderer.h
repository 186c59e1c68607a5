#pragma once

#include "ui/base/HorizontalAlignment.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/lists/ListCellRenderer.h"
#include "util/Ref.h"

namespace ui {

// The standard cell renderer: a new label per cell, showing the item's text in the list's font
// and in the list's colours, or its selection colours when the item is selected. Main thread.
class DefaultListCellRenderer : public ListCellRenderer {
public:
    // A label for one cell. It is never added to a container, so it measures and paints with
    // the graphics of its list.
    class CellLabel : public Label {
    public:
        explicit CellLabel(List* list);
        ~CellLabel() override;

        Graphics* getGraphics() const override;
        Graphics* getGraphics() override;

    private:
        util::Ref<List> m_list;
    };

    DefaultListCellRenderer();
    ~DefaultListCellRenderer() override;

    Component* getListCellRendererComponent(List* list, Object* item, uint32_t index, bool isSelected,
                                            bool cellHasFocus) override;

    HorizontalAlignment getHorizontalAlignment() const { return m_horizontalAlignment; }
    void setHorizontalAlignment(HorizontalAlignment alignment);

private:
    HorizontalAlignment m_horizontalAlignment = ALIGN_HORIZONTAL_CENTER;
};

} // namespace ui
