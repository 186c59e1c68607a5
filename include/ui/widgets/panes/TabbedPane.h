#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/base/Rectangle.h"
#include "ui/core/ChangeListener.h"
#include "ui/core/Container.h"
#include "ui/graphics/Color.h"
#include "ui/widgets/panes/TabLayout.h"
#include "ui/widgets/panes/TabPlacement.h"
#include "util/ListenerList.h"
#include "util/Ref.h"

namespace ui {

class Icon;
class SingleSelectionModel;

// Shows one of its children at a time, chosen by pressing on a row of tabs along the top. Each
// child is a tab with a title, icons and colours (stored and returned; the look paints with the
// pane's own colours). The selected index lives in a selection model; whenever the pane changes
// the selection itself, exactly the selected tab's child is visible. Main thread.
//
// Tab indexes that scripts pass in are checked: a bad one logs a warning and changes nothing
// (getters answer null, -1 or the defaults).
class TabbedPane : public Container {
public:
    TabbedPane();
    ~TabbedPane() override;

    using Container::add;
    using Container::remove;
    // At the index; the constraints are not used.
    void add(Component* component, uint32_t index, const void* constraints) override;
    // The selection follows the tab it was on; removing the selected tab selects the one
    // before it (none for the first).
    void remove(uint32_t index) override;
    virtual void add(Component* component);
    void add(Component* component, const char* title, Icon* icon = nullptr);
    void add(Component* component, uint32_t index, const char* title, Icon* icon = nullptr);

    uint32_t getTabCount() const { return getComponentCount(); }

    // -1 without a model.
    int32_t getSelectedIndex() const;
    void setSelectedIndex(int32_t index);
    // Null when the selected index is not a tab.
    Component* getSelectedComponent() const;
    // A component that is not a tab selects -1.
    void setSelectedComponent(Component* component);
    SingleSelectionModel* getModel() const { return m_model.get(); }
    // Retained; null leaves the pane without a selection. Visibility is not touched.
    void setModel(SingleSelectionModel* model);

    // The tab's title, or its child's name when it has none.
    const char* getTitleAt(int32_t index) const;
    void setTitleAt(int32_t index, const char* title);
    Color getForegroundAt(int32_t index) const;
    void setForegroundAt(int32_t index, const Color& color);
    Color getBackgroundAt(int32_t index) const;
    void setBackgroundAt(int32_t index, const Color& color);
    Icon* getIconAt(int32_t index) const;
    void setIconAt(int32_t index, Icon* icon);
    Icon* getDisabledIconAt(int32_t index) const;
    void setDisabledIconAt(int32_t index, Icon* icon);
    bool isEnabledAt(int32_t index) const;
    void setEnabledAt(int32_t index, bool enabled);

    TabLayout getTabLayoutPolicy() const { return m_tabLayoutPolicy; }
    // An invalid value is logged and ignored.
    void setTabLayoutPolicy(TabLayout policy);
    TabPlacement getTabPlacement() const { return m_tabPlacement; }
    void setTabPlacement(TabPlacement placement);

    // From the look: 1 run, the tab's cell, the tab under the point (-1 when none), and the
    // defaults 1, (0, 0, 0, 0) and -1 without a TabbedPaneUi.
    int32_t getTabRunCount();
    Rectangle getBoundsAt(int32_t index);
    int32_t indexAtLocation(int32_t x, int32_t y);

    // -1 when not found.
    int32_t indexOfTab(const Component* component) const;
    int32_t indexOfTab(const Icon* icon) const;
    // The first tab whose own title is the text (null matches a tab without title).
    int32_t indexOfTab(const char* title) const;

    void addChangeListener(ChangeListener* listener);
    void removeChangeListener(ChangeListener* listener);
    // Tells every change listener, with the pane as the source.
    void fireStateChanged();

protected:
    // A press on a tab selects it; every press is consumed.
    void processMouseEvent(MouseEvent& event) override;
    // Left/Up and Right/Down select the enabled tab before or after the selected one, round the ends.
    void processKeyEvent(KeyEvent& event) override;

private:
    struct Tab {
        Color foreground;
        Color background;
        util::Ref<Icon> disabledIcon;
        util::Ref<Icon> icon;
        std::optional<std::string> title;
    };

    void insertTab(Component* component, uint32_t index, const char* title, Icon* icon);
    // Takes the index; shows only its child; tells the listeners.
    void select(int32_t index);
    void showSelectedOnly(int32_t selected);
    // The tab at a checked index; null (logged) for a bad one.
    Tab* tabAt(int32_t index, const char* operation);
    const Tab* tabAt(int32_t index, const char* operation) const;

    util::ListenerList<ChangeListener> m_changeListeners;
    std::vector<Tab> m_tabs;
    util::Ref<SingleSelectionModel> m_model;
    TabLayout m_tabLayoutPolicy = TAB_LAYOUT_SCROLL;
    TabPlacement m_tabPlacement = TAB_PLACEMENT_TOP;
};

} // namespace ui
