/*
 * Carries an index range and an adjusting flag to selection listeners, under the fixed id
 * LIST_SELECTION_EVENT. The range is stored as given, so putting the lower index first is the
 * sender's job.
 */
#include "ui/widgets/lists/ListSelectionEvent.h"

namespace ui {

ListSelectionEvent::ListSelectionEvent(Object* source, int32_t firstIndex, int32_t lastIndex, bool isAdjusting)
    : Event(source, LIST_SELECTION_EVENT), m_firstIndex(firstIndex), m_lastIndex(lastIndex), m_isAdjusting(isAdjusting)
{
}

ListSelectionEvent::~ListSelectionEvent() = default;

int32_t ListSelectionEvent::getFirstIndex() const
{
    return m_firstIndex;
}

int32_t ListSelectionEvent::getLastIndex() const
{
    return m_lastIndex;
}

bool ListSelectionEvent::getValueIsAdjusting() const
{
    return m_isAdjusting;
}

} // namespace ui
