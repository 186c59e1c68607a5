// The scroll pane: construction, parts, policies, the bars and the viewport in step, the wheel.
#include "ui/widgets/panes/ScrollPane.h"

#include <algorithm>

#include "ui/core/MouseWheelEvent.h"
#include "ui/widgets/panes/ScrollBar.h"
#include "ui/widgets/panes/ScrollPaneLayout.h"
#include "ui/widgets/panes/ScrollPaneLayoutLocation.h"
#include "ui/widgets/panes/ScrollPaneUi.h"
#include "ui/widgets/panes/Viewport.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

namespace {

// Where each role lies in the layout (the column header at the left, the row header on top).
constexpr int32_t ROLE_LOCATIONS[] = {SCROLL_PANE_LAYOUT_LOCATION_SOUTH, SCROLL_PANE_LAYOUT_LOCATION_EAST,
    SCROLL_PANE_LAYOUT_LOCATION_WEST, SCROLL_PANE_LAYOUT_LOCATION_CENTER, SCROLL_PANE_LAYOUT_LOCATION_NORTH,
    SCROLL_PANE_LAYOUT_LOCATION_NORTH_WEST, SCROLL_PANE_LAYOUT_LOCATION_NORTH_EAST,
    SCROLL_PANE_LAYOUT_LOCATION_SOUTH_EAST, SCROLL_PANE_LAYOUT_LOCATION_SOUTH_WEST};

bool isPolicy(ScrollBarPolicy policy) { return policy >= 0 && policy < SCROLL_BAR_POLICY__count; }

ScrollBarPolicy checkedPolicy(ScrollBarPolicy policy)
{
    if (isPolicy(policy)) {
        return policy;
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "ScrollPane: no scroll bar policy " << static_cast<int32_t>(policy)
                                      << "; as needed.";
    return SCROLL_BAR_POLICY_AS_NEEDED;
}

bool isNeeded(ScrollBarPolicy policy, const Viewport* viewport, bool horizontal)
{
    if (policy == SCROLL_BAR_POLICY_NEVER) {
        return false;
    }
    if (policy != SCROLL_BAR_POLICY_AS_NEEDED) {
        return true;
    }
    if (viewport == nullptr) {
        return false;
    }
    const Dimension view = viewport->getViewSize();
    const Dimension extent = viewport->getSize();
    return horizontal ? view.width > extent.width : view.height > extent.height;
}

// A value written into a bar's 32-bit model.
int32_t toValue(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

} // namespace

// --- construction ---

ScrollPane::ScrollPane(Component* view, ScrollBarPolicy verticalPolicy, ScrollBarPolicy horizontalPolicy)
    : m_horizontalScrollBarPolicy(checkedPolicy(horizontalPolicy)),
      m_verticalScrollBarPolicy(checkedPolicy(verticalPolicy))
{
    setUi(util::Ref<ScrollPaneUi>::adopt(new ScrollPaneUi()).get());
    setLayout(util::Ref<ScrollPaneLayout>::adopt(new ScrollPaneLayout()).get());
    setHorizontalScrollBar(util::Ref<ScrollBar>::adopt(new ScrollBar(ORIENT_HORIZONTAL, 0, 10, 0, 100)).get());
    setVerticalScrollBar(util::Ref<ScrollBar>::adopt(new ScrollBar(ORIENT_VERTICAL, 0, 10, 0, 100)).get());
    enableEvents(MOUSE_WHEEL_EVENT_MASK);
    if (view != nullptr) {
        setViewportView(view);
    }
}

// The parts stay children until the container goes; the pane only stops listening and lets go.
ScrollPane::~ScrollPane()
{
    if (m_horizontalScrollBar) {
        m_horizontalScrollBar->removeAdjustmentListener(this);
    }
    if (m_verticalScrollBar) {
        m_verticalScrollBar->removeAdjustmentListener(this);
    }
    if (m_viewport) {
        m_viewport->removeChangeListener(this);
    }
    for (int role = 0; role < ROLE_COUNT; ++role) {
        storePart(role, nullptr);
    }
    setUi(nullptr);
}

// --- parts ---

Component* ScrollPane::getPart(int role) const
{
    switch (role) {
    case HORIZONTAL_BAR: return m_horizontalScrollBar.get();
    case VERTICAL_BAR: return m_verticalScrollBar.get();
    case COLUMN_HEADER: return m_columnHeader.get();
    case VIEWPORT: return m_viewport.get();
    case ROW_HEADER: return m_rowHeader.get();
    default: return m_corners[role - CORNER0].get();
    }
}

// The field holds the part (and releases the one before); listening is the callers'.
void ScrollPane::storePart(int role, Component* part)
{
    switch (role) {
    case HORIZONTAL_BAR: m_horizontalScrollBar.reset(static_cast<ScrollBar*>(part)); break;
    case VERTICAL_BAR: m_verticalScrollBar.reset(static_cast<ScrollBar*>(part)); break;
    case COLUMN_HEADER: m_columnHeader.reset(static_cast<Viewport*>(part)); break;
    case VIEWPORT: m_viewport.reset(static_cast<Viewport*>(part)); break;
    case ROW_HEADER: m_rowHeader.reset(static_cast<Viewport*>(part)); break;
    default: m_corners[role - CORNER0].reset(part); break;
    }
}

int ScrollPane::findRole(const Component* component) const
{
    for (int role = 0; role < ROLE_COUNT; ++role) {
        if (component != nullptr && getPart(role) == component) {
            return role;
        }
    }
    return ROLE_COUNT;
}

void ScrollPane::dropPart(int role)
{
    const util::Ref<Component> old(getPart(role));
    if (!old) {
        return;
    }
    if (role == HORIZONTAL_BAR || role == VERTICAL_BAR) {
        static_cast<ScrollBar*>(old.get())->removeAdjustmentListener(this);
    } else if (role == VIEWPORT) {
        static_cast<Viewport*>(old.get())->removeChangeListener(this);
    }
    storePart(role, nullptr);
    // No longer a part: the container's own removal takes it out.
    Container::remove(old.get());
}

void ScrollPane::replacePart(int role, Component* part)
{
    // 1. The same object again does nothing.
    if (part == getPart(role)) {
        return;
    }
    const util::Ref<ScrollPane> keepAlive(this);
    const util::Ref<Component> keepPart(part);
    // 2. The old part goes; so does the new one's earlier role in this pane.
    dropPart(role);
    if (part != nullptr) {
        const int earlier = findRole(part);
        if (earlier < ROLE_COUNT) {
            dropPart(earlier);
        }
        // 3. The new part joins at its location, and the pane listens to it.
        storePart(role, part);
        const uint32_t end = getComponentCount() - (part->getParent() == this ? 1 : 0);
        Container::add(part, end, &ROLE_LOCATIONS[role]);
        if (part->getParent() != this) {
            // Refused by the container (logged there): not a part after all.
            storePart(role, nullptr);
        } else if (role == HORIZONTAL_BAR || role == VERTICAL_BAR) {
            static_cast<ScrollBar*>(part)->addAdjustmentListener(this);
        } else if (role == VIEWPORT) {
            static_cast<Viewport*>(part)->addChangeListener(this);
        }
    }
    // 4. The bars follow the viewport.
    if (role < CORNER0) {
        synchronizeScrollBars();
    }
}

void ScrollPane::add(Component* component, uint32_t index, const void* constraints)
{
    if (component == nullptr) {
        return;
    }
    if (findRole(component) < ROLE_COUNT) {
        Container::add(component, index, constraints);
        return;
    }
    setViewportView(component);
}

void ScrollPane::remove(uint32_t index)
{
    const int role = index < getComponentCount() ? findRole(getComponent(index)) : ROLE_COUNT;
    if (role == ROLE_COUNT) {
        Container::remove(index);
        return;
    }
    const util::Ref<ScrollPane> keepAlive(this);
    dropPart(role);
    if (role < CORNER0) {
        synchronizeScrollBars();
    }
}

bool ScrollPane::isValidateRoot() const { return true; }

Component* ScrollPane::getCorner(ScrollPaneCorner corner) const
{
    if (corner < 0 || corner >= SCROLL_PANE_CORNER__count) {
        return nullptr;
    }
    return m_corners[corner].get();
}

void ScrollPane::setCorner(ScrollPaneCorner corner, Component* component)
{
    if (corner < 0 || corner >= SCROLL_PANE_CORNER__count) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ScrollPane::setCorner: no corner " << static_cast<int32_t>(corner) << ".";
        return;
    }
    replacePart(CORNER0 + static_cast<int>(corner), component);
}

void ScrollPane::setColumnHeader(Viewport* columnHeader) { replacePart(COLUMN_HEADER, columnHeader); }

void ScrollPane::setHorizontalScrollBar(ScrollBar* scrollBar) { replacePart(HORIZONTAL_BAR, scrollBar); }

void ScrollPane::setRowHeader(Viewport* rowHeader) { replacePart(ROW_HEADER, rowHeader); }

void ScrollPane::setVerticalScrollBar(ScrollBar* scrollBar) { replacePart(VERTICAL_BAR, scrollBar); }

void ScrollPane::setViewport(Viewport* viewport) { replacePart(VIEWPORT, viewport); }

void ScrollPane::setHeaderView(int role, Component* view)
{
    auto* viewport = static_cast<Viewport*>(getPart(role));
    if (viewport != nullptr) {
        viewport->setView(view);
        return;
    }
    if (view == nullptr) {
        return;
    }
    // Checked before the view moves into a new viewport, which would take it out of the tree.
    for (const Component* c = this; c != nullptr; c = c->getParent()) {
        if (c == view) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "ScrollPane: a component cannot contain itself.";
            return;
        }
    }
    replacePart(role, util::Ref<Viewport>::adopt(new Viewport(view)).get());
}

void ScrollPane::setViewportView(Component* view) { setHeaderView(VIEWPORT, view); }

void ScrollPane::setColumnHeaderView(Component* view) { setHeaderView(COLUMN_HEADER, view); }

void ScrollPane::setRowHeaderView(Component* view) { setHeaderView(ROW_HEADER, view); }

// --- policies ---

void ScrollPane::setHorizontalScrollBarPolicy(ScrollBarPolicy policy)
{
    if (!isPolicy(policy)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ScrollPane::setHorizontalScrollBarPolicy: no policy "
                                          << static_cast<int32_t>(policy) << ".";
        return;
    }
    if (policy != m_horizontalScrollBarPolicy) {
        m_horizontalScrollBarPolicy = policy;
        revalidate();
        repaint();
    }
}

void ScrollPane::setVerticalScrollBarPolicy(ScrollBarPolicy policy)
{
    if (!isPolicy(policy)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ScrollPane::setVerticalScrollBarPolicy: no policy "
                                          << static_cast<int32_t>(policy) << ".";
        return;
    }
    if (policy != m_verticalScrollBarPolicy) {
        m_verticalScrollBarPolicy = policy;
        revalidate();
        repaint();
    }
}

bool ScrollPane::isHorizontalScrollBarNeeded() const { return isNeeded(m_horizontalScrollBarPolicy, m_viewport.get(), true); }

bool ScrollPane::isVerticalScrollBarNeeded() const { return isNeeded(m_verticalScrollBarPolicy, m_viewport.get(), false); }

// --- the bars and the viewport in step ---

// The bars take the viewport's range, position and window. Their events change nothing while
// they are set (a half-set bar would scroll the view to a passing value); the view follows once
// at the end if a bar had to clamp what the viewport showed.
void ScrollPane::synchronizeScrollBars()
{
    const util::Ref<ScrollPane> keepAlive(this);
    Rectangle rect;
    Dimension size;
    if (m_viewport) {
        rect = m_viewport->getViewRect();
        size = m_viewport->getViewSize();
    }
    const bool wasSynchronizing = m_synchronizing;
    m_synchronizing = true;
    // Each bar is held: an adjustment listener of its own may take it out of the pane.
    if (const util::Ref<ScrollBar> bar = m_horizontalScrollBar) {
        bar->setMinimum(0);
        bar->setMaximum(size.getWidth());
        bar->setValue(rect.getX());
        bar->setVisibleAmount(rect.getWidth());
        bar->setBlockIncrement(std::max(1, rect.getWidth()));
    }
    if (const util::Ref<ScrollBar> bar = m_verticalScrollBar) {
        bar->setMinimum(0);
        bar->setMaximum(size.getHeight());
        bar->setValue(rect.getY());
        bar->setVisibleAmount(rect.getHeight());
        bar->setBlockIncrement(std::max(1, rect.getHeight()));
    }
    m_synchronizing = wasSynchronizing;
    if (m_synchronizing) {
        return;
    }
    const bool horizontalDiffers = m_horizontalScrollBar && m_horizontalScrollBar->getValue() != rect.getX();
    const bool verticalDiffers = m_verticalScrollBar && m_verticalScrollBar->getValue() != rect.getY();
    if (horizontalDiffers || verticalDiffers) {
        followScrollBars();
    }
}

void ScrollPane::followScrollBars()
{
    const util::Ref<ScrollPane> keepAlive(this);
    const int32_t x = m_horizontalScrollBar ? m_horizontalScrollBar->getValue() : 0;
    const int32_t y = m_verticalScrollBar ? m_verticalScrollBar->getValue() : 0;
    if (const util::Ref<Viewport> viewport = m_viewport) {
        Rectangle rect = viewport->getViewRect();
        rect.setLocation(x, y);
        viewport->scrollRectToVisible(rect);
    }
    // The column header (at the left) follows vertical scrolling only, the row header
    // (on top) horizontal scrolling only.
    if (const util::Ref<Viewport> header = m_columnHeader) {
        Rectangle rect = header->getViewRect();
        rect.setBounds(0.0, double(y), Dimension::MAX_WIDTH, rect.height);
        header->scrollRectToVisible(rect);
    }
    if (const util::Ref<Viewport> header = m_rowHeader) {
        Rectangle rect = header->getViewRect();
        rect.setBounds(double(x), 0.0, rect.width, Dimension::MAX_HEIGHT);
        header->scrollRectToVisible(rect);
    }
}

void ScrollPane::adjustmentValueChanged(AdjustmentEvent&)
{
    if (!m_synchronizing) {
        followScrollBars();
    }
}

void ScrollPane::stateChanged(ChangeEvent&) { synchronizeScrollBars(); }

// --- the wheel ---

void ScrollPane::processMouseWheelEvent(MouseWheelEvent& event)
{
    ScrollBar* bar = m_verticalScrollBar.get();
    if (bar == nullptr) {
        Container::processMouseWheelEvent(event);
        return;
    }
    event.consume();
    if (event.getScrollType() == SCROLL_TYPE_WHEEL) {
        const int64_t step = int64_t(bar->getUnitIncrement(SCROLL_DIRECTION_DOWN)) * event.getUnitsToScroll();
        bar->setValue(toValue(int64_t(bar->getValue()) + step));
    }
}

} // namespace ui
