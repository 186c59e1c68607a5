/*
 * Builds a label for a list item, which the caller measures or paints. Each request creates a new
 * label, gives it the item's text and the list's font, then its size and colours, and hands its
 * reference to the caller. The label is not added to the list here; it borrows the list's graphics
 * instead.
 */
#include "ui/widgets/lists/DefaultListCellRenderer.h"

#include "ui/widgets/lists/List.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

DefaultListCellRenderer::CellLabel::CellLabel(List* list) : m_list(list) {}

DefaultListCellRenderer::CellLabel::~CellLabel() = default;

Graphics* DefaultListCellRenderer::CellLabel::getGraphics() const
{
    return m_list ? static_cast<const Component*>(m_list.get())->getGraphics() : nullptr;
}

Graphics* DefaultListCellRenderer::CellLabel::getGraphics()
{
    return m_list ? static_cast<Component*>(m_list.get())->getGraphics() : nullptr;
}

DefaultListCellRenderer::DefaultListCellRenderer() = default;

DefaultListCellRenderer::~DefaultListCellRenderer() = default;

void DefaultListCellRenderer::setHorizontalAlignment(HorizontalAlignment alignment)
{
    // A rejected value leaves the former alignment in place. A valid one applies to labels made
    // from then on.
    if (alignment < 0 || alignment >= ALIGN_HORIZONTAL__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "DefaultListCellRenderer::setHorizontalAlignment: no alignment "
                                          << static_cast<int32_t>(alignment) << ".";
        return;
    }
    m_horizontalAlignment = alignment;
}

Component* DefaultListCellRenderer::getListCellRendererComponent(List* list, Object* item, uint32_t, bool isSelected,
                                                                 bool)
{
    auto* label = new CellLabel(list);
    label->setHorizontalAlignment(m_horizontalAlignment);
    label->setText(item != nullptr ? item->toString() : "");
    if (list != nullptr) {
        label->setFont(list->getFont());
    }
    // Text and font are set before this, so that the preferred size can reflect them.
    label->setSize(label->getPreferredSize());
    if (list != nullptr) {
        label->setForegroundColor(isSelected ? list->getSelectionForeground() : list->getForegroundColor());
        label->setBackgroundColor(isSelected ? list->getSelectionBackground() : list->getBackgroundColor());
    }
    return label;
}

} // namespace ui
