#pragma once

#include <cstdint>

#include "ui/core/ChangeListener.h"
#include "ui/core/Container.h"
#include "ui/widgets/panes/AdjustmentListener.h"
#include "ui/widgets/panes/ScrollBarPolicy.h"
#include "ui/widgets/panes/ScrollPaneCorner.h"
#include "util/Ref.h"

namespace ui {

class ScrollBar;
class Viewport;

// A viewport with two scroll bars, two header viewports and four corners. The bars follow the
// viewport (range, position, window) and the viewport follows the bars; the row header follows
// horizontal scrolling and the column header vertical scrolling. The wheel moves the vertical
// bar. The pane is a validate root. Main thread.
//
// Parts are retained by the pane; a part set again with the object it holds does nothing, and
// null removes the part. A part moved from one role to another leaves the old role.
// It listens to its bars and viewport for itself: the script modules do not see it as a listener.
class ScrollPane :
#ifndef SWIG
    public AdjustmentListener,
    public ChangeListener,
#endif
    public Container {
public:
    // The view, when given, becomes the viewport's view; invalid policies are logged and taken
    // as SCROLL_BAR_POLICY_AS_NEEDED.
    explicit ScrollPane(Component* view = nullptr, ScrollBarPolicy verticalPolicy = SCROLL_BAR_POLICY_AS_NEEDED,
        ScrollBarPolicy horizontalPolicy = SCROLL_BAR_POLICY_AS_NEEDED);
    ~ScrollPane() override;

    using Container::add;
    using Container::remove;
    // Null is ignored; one of the pane's parts is added as the container does; anything else
    // becomes the viewport's view.
    void add(Component* component, uint32_t index, const void* constraints) override;
    bool isValidateRoot() const override;
    // Removing a part forgets it (and synchronises for a bar, header or viewport).
    void remove(uint32_t index) override;

    // Not retained for the caller; valid while the pane holds them.
    Viewport* getColumnHeader() const { return m_columnHeader.get(); }
    // Null for a corner outside the four.
    Component* getCorner(ScrollPaneCorner corner) const;
    ScrollBar* getHorizontalScrollBar() const { return m_horizontalScrollBar.get(); }
    ScrollBarPolicy getHorizontalScrollBarPolicy() const { return m_horizontalScrollBarPolicy; }
    Viewport* getRowHeader() const { return m_rowHeader.get(); }
    ScrollBar* getVerticalScrollBar() const { return m_verticalScrollBar.get(); }
    ScrollBarPolicy getVerticalScrollBarPolicy() const { return m_verticalScrollBarPolicy; }
    Viewport* getViewport() const { return m_viewport.get(); }

    void setColumnHeader(Viewport* columnHeader);
    void setColumnHeaderView(Component* view);
    // A corner outside the four is logged and ignored.
    void setCorner(ScrollPaneCorner corner, Component* component);
    void setHorizontalScrollBar(ScrollBar* scrollBar);
    // An invalid policy is logged and ignored; a new one revalidates and repaints.
    void setHorizontalScrollBarPolicy(ScrollBarPolicy policy);
    void setRowHeader(Viewport* rowHeader);
    void setRowHeaderView(Component* view);
    void setVerticalScrollBar(ScrollBar* scrollBar);
    void setVerticalScrollBarPolicy(ScrollBarPolicy policy);
    void setViewport(Viewport* viewport);
    void setViewportView(Component* view);

    // Whether the preferred size counts the bar: by its policy and, as needed, by the view size
    // against the viewport's current size. (The layout decides against the room it gives.)
    bool isHorizontalScrollBarNeeded() const;
    bool isVerticalScrollBarNeeded() const;

    // A bar moved: the viewport and the headers follow.
    void adjustmentValueChanged(AdjustmentEvent& event) override;
    // The viewport changed: the bars follow.
    void stateChanged(ChangeEvent& event) override;

protected:
    void processMouseWheelEvent(MouseWheelEvent& event) override;

private:
    enum Role { HORIZONTAL_BAR, VERTICAL_BAR, COLUMN_HEADER, VIEWPORT, ROW_HEADER, CORNER0, ROLE_COUNT = CORNER0 + 4 };

    Component* getPart(int role) const;
    void storePart(int role, Component* part);
    // Forgets the part of the role (listeners, field) and takes it out of the pane.
    void dropPart(int role);
    void replacePart(int role, Component* part);
    void setHeaderView(int role, Component* view);
    int findRole(const Component* component) const;
    void synchronizeScrollBars();
    void followScrollBars();

    util::Ref<ScrollBar> m_horizontalScrollBar;
    util::Ref<ScrollBar> m_verticalScrollBar;
    util::Ref<Viewport> m_columnHeader;
    util::Ref<Viewport> m_viewport;
    util::Ref<Viewport> m_rowHeader;
    util::Ref<Component> m_corners[SCROLL_PANE_CORNER__count];
    ScrollBarPolicy m_horizontalScrollBarPolicy = SCROLL_BAR_POLICY_AS_NEEDED;
    ScrollBarPolicy m_verticalScrollBarPolicy = SCROLL_BAR_POLICY_AS_NEEDED;
    // Set while the bars are set from the viewport: their events then move nothing.
    bool m_synchronizing = false;
};

} // namespace ui
