/*
 * Drives a tabbed pane through its public calls and through mouse and key events, and checks that
 * four things agree: the index in the selection model, the visible child, the record kept for a
 * tab (title, icons, colours) and the changes told to listeners. Fixture supplies a pane with
 * panels and a recorder. A typical test sets up a state, clears the recorder, makes a call and
 * compares the index, the visibility string and the recorded selections. The clearing matters
 * because the setup can itself tell changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TreeHarness.h"
#include "ui/core/ChangeEvent.h"
#include "ui/core/ChangeListener.h"
#include "ui/core/Event.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MouseEvent.h"
#include "ui/graphics/ImageIcon.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/SingleSelectionModel.h"
#include "ui/widgets/panes/TabbedPane.h"
#include "ui/widgets/panes/TabbedPaneLayout.h"
#include "ui/widgets/panes/TabbedPaneUi.h"
#include "util/Ref.h"

namespace {

using ui::TabbedPane;

// A pane that can be sent mouse events as the dispatcher would.
class TestPane : public TabbedPane {
public:
    // Builds the event for this pane, runs it through processEvent and returns whether it was
    // consumed, which is how the tests tell a handled event from one that is passed on.
    bool mouse(uint32_t id, int x, int y)
    {
        ui::MouseEvent event(this, id, 0.0, ui::EVENT_MODIFIER_BUTTON1, x, y, 1, false);
        processEvent(event);
        return event.isConsumed();
    }
    bool key(int32_t keyCode, uint32_t modifiers = 0)
    {
        ui::KeyEvent event(this, ui::KEY_EVENT_TYPE_PRESSED, 0.0, modifiers, keyCode, 0);
        processEvent(event);
        return event.isConsumed();
    }
};

// Records the selected index the pane holds at each change it tells.
class ChangeRecorder : public ui::ChangeListener {
public:
    void stateChanged(ui::ChangeEvent& event) override
    {
        // The index is read while the listener runs, so it shows what the pane holds at the moment
        // of telling, not after the call has returned. INT32_MIN marks a source that is not a
        // TabbedPane, a value no test expects.
        auto* pane = dynamic_cast<TabbedPane*>(event.getSource());
        selections.push_back(pane != nullptr ? pane->getSelectedIndex() : INT32_MIN);
    }
    std::vector<int32_t> selections;
};

util::Ref<ui::Component> child(const char* name = nullptr)
{
    // adopt takes over the reference made by new instead of adding one. Where a test passes
    // child().get() straight to add, this Ref ends with the statement, and the pane's own hold
    // keeps the child alive.
    auto c = util::Ref<ui::Component>::adopt(new ui::Panel());
    if (name != nullptr) {
        c->setName(name);
    }
    return c;
}

// A pane with the children, recording its changes from then on.
struct Fixture {
    explicit Fixture(int count)
    {
        for (int i = 0; i < count; ++i) {
            children.push_back(child());
            pane->add(children.back().get());
        }
        // Registered after the children are in, so the selection of tab 0 by the first add is not
        // recorded. Fixture f(3) thus starts with index 0 selected and an empty list.
        pane->addChangeListener(&recorder);
    }
    // Which children are visible, as a string of 0 and 1 in tab order.
    std::string visibility() const
    {
        std::string shown;
        for (uint32_t i = 0; i < pane->getTabCount(); ++i) {
            shown += pane->getComponent(i)->isVisible() ? '1' : '0';
        }
        return shown;
    }
    // Members are destroyed in reverse order: the children's references go first, then the
    // recorder while it is still registered, then the pane. Moving the recorder above the pane
    // would change which of the two outlives the other.
    util::Ref<TestPane> pane = util::Ref<TestPane>::adopt(new TestPane());
    ChangeRecorder recorder;
    std::vector<util::Ref<ui::Component>> children;
};

TEST(TabbedPane, Construction)
{
    const auto pane = util::Ref<TabbedPane>::adopt(new TabbedPane());
    EXPECT_NE(dynamic_cast<ui::TabbedPaneUi*>(pane->getUi()), nullptr);
    EXPECT_NE(dynamic_cast<ui::TabbedPaneLayout*>(pane->getLayout()), nullptr);
    ASSERT_NE(pane->getModel(), nullptr);
    EXPECT_EQ(pane->getSelectedIndex(), -1);
    EXPECT_EQ(pane->getSelectedComponent(), nullptr);
    EXPECT_EQ(pane->getTabCount(), 0u);
    EXPECT_EQ(pane->getTabLayoutPolicy(), ui::TAB_LAYOUT_SCROLL);
    EXPECT_EQ(pane->getTabPlacement(), ui::TAB_PLACEMENT_TOP);
    EXPECT_EQ(pane->getTabRunCount(), 1);
}

TEST(TabbedPane, AddingToAnEmptyPaneSelectsTheFirstTab)
{
    Fixture f(0);
    for (int i = 0; i < 3; ++i) {
        f.children.push_back(child());
        f.pane->add(f.children.back().get());
    }
    EXPECT_EQ(f.pane->getSelectedIndex(), 0);
    EXPECT_EQ(f.pane->getSelectedComponent(), f.children[0].get());
    EXPECT_EQ(f.visibility(), "100");
    // Only the first insertion changed the selection.
    EXPECT_EQ(f.recorder.selections, std::vector<int32_t>{0});
    // A new tab: black on grey, no icons.
    EXPECT_TRUE(f.pane->getForegroundAt(1) == ui::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(f.pane->getBackgroundAt(1) == ui::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(f.pane->getIconAt(1), nullptr);
    EXPECT_EQ(f.pane->getDisabledIconAt(1), nullptr);
}

// Inserting keeps the same component selected; inserting at the selected index makes the new
// tab the selected one without a change.
TEST(TabbedPane, InsertingWhileATabIsSelected)
{
    struct Case {
        uint32_t at;
        int32_t selected;
        const char* visible;
        std::vector<int32_t> changes;
    };
    // The start is three tabs with index 1 selected. Inserting at 0 pushes the selected component
    // to 2, so the index follows and a change is told. Inserting at 1 leaves the index alone, so
    // the new tab is shown and the old one, now at 2, is hidden. Inserting at 2 or 3 touches
    // neither.
    const Case cases[] = {
        {0, 2, "0010", {2}},
        {1, 1, "0100", {}},
        {2, 1, "0100", {}},
        {3, 1, "0100", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        Fixture f(3);
        f.pane->setSelectedIndex(1);
        f.recorder.selections.clear();
        ui::Component* wasSelected = f.pane->getSelectedComponent();
        const auto added = child();
        f.pane->add(added.get(), c.at, "new");
        EXPECT_EQ(f.pane->getComponent(c.at), added.get());
        EXPECT_STREQ(f.pane->getTitleAt(int32_t(c.at)), "new");
        EXPECT_EQ(f.pane->getSelectedIndex(), c.selected);
        EXPECT_EQ(f.visibility(), c.visible);
        EXPECT_EQ(f.recorder.selections, c.changes);
        // Left out for the insertion at 1, where the new component takes the selection over from
        // the old one.
        if (c.at > 1) {
            EXPECT_EQ(f.pane->getSelectedComponent(), wasSelected);
        }
    }
}

// Removing a tab at or before the selected one moves the selection back by one.
TEST(TabbedPane, RemovingTabs)
{
    struct Case {
        int32_t selected;
        uint32_t removed;
        int32_t after;
        const char* visible;
        std::vector<int32_t> changes;
    };
    // The start is four tabs. Taking out 0 while 2 is selected gives 2 - 1 = 1, which is still the
    // same component. Taking out the selected tab 2 also gives 1, now the tab before it. With 0
    // selected and removed the result is -1, so nothing is shown although three tabs remain.
    const Case cases[] = {
        {2, 2, 1, "010", {1}},
        {0, 0, -1, "000", {-1}},
        {2, 0, 1, "010", {1}},
        {1, 3, 1, "010", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " removing " << c.removed);
        Fixture f(4);
        f.pane->setTitleAt(int32_t(c.removed), "gone");
        f.pane->setSelectedIndex(c.selected);
        // The fixture's children vector still holds a reference, so this pointer can be read after
        // the pane has let the component go.
        ui::Component* removed = f.pane->getComponent(c.removed);
        f.recorder.selections.clear();
        f.pane->remove(c.removed);
        EXPECT_EQ(f.pane->getTabCount(), 3u);
        EXPECT_EQ(removed->getParent(), nullptr);
        EXPECT_EQ(f.pane->getSelectedIndex(), c.after);
        EXPECT_EQ(f.visibility(), c.visible);
        EXPECT_EQ(f.recorder.selections, c.changes);
        // The record went with its component.
        EXPECT_EQ(f.pane->indexOfTab("gone"), -1);
    }
    // Removing by component reaches the same steps; removing everything leaves nothing selected.
    Fixture f(2);
    // Tab 0 is selected here, so removing it leaves -1 rather than passing the selection to the
    // tab that slides into its place. The record of "second" slides along with its component from
    // 1 to 0.
    f.pane->setTitleAt(1, "second");
    f.pane->remove(f.children[0].get());
    EXPECT_EQ(f.pane->getSelectedIndex(), -1);
    EXPECT_EQ(f.pane->indexOfTab("second"), 0);
    f.pane->removeAll();
    EXPECT_EQ(f.pane->getTabCount(), 0u);
}

// A tab of the pane added again moves, with a fresh record.
TEST(TabbedPane, MovingATab)
{
    Fixture f(3);
    f.pane->setTitleAt(0, "a");
    f.pane->setTitleAt(2, "c");
    // The component leaves its old place first, so the count stays at 3: c slides from 2 to 1 and
    // the moved tab ends at 2. The title "a" is lost because the old record is dropped, not
    // carried over.
    f.pane->add(f.children[0].get(), 2, "moved");
    EXPECT_EQ(f.pane->getTabCount(), 3u);
    EXPECT_EQ(f.pane->getComponent(2), f.children[0].get());
    EXPECT_STREQ(f.pane->getTitleAt(2), "moved");
    EXPECT_STREQ(f.pane->getTitleAt(1), "c");
    EXPECT_EQ(f.pane->indexOfTab("a"), -1);
}

TEST(TabbedPane, Selecting)
{
    Fixture f(3);
    f.pane->setSelectedIndex(2);
    EXPECT_EQ(f.visibility(), "001");
    // Selecting 2 again tells nothing, which is why the list checked further down holds a single
    // 2.
    f.pane->setSelectedIndex(2);
    f.pane->setSelectedComponent(f.children[1].get());
    EXPECT_EQ(f.visibility(), "010");
    // Past the last tab: nothing shown, nothing selected as a component.
    f.pane->setSelectedIndex(7);
    EXPECT_EQ(f.visibility(), "000");
    EXPECT_EQ(f.pane->getSelectedComponent(), nullptr);
    const auto stranger = child();
    // A component that is not in the pane clears the selection instead of being ignored, so -1 is
    // the last change recorded.
    f.pane->setSelectedComponent(stranger.get());
    EXPECT_EQ(f.pane->getSelectedIndex(), -1);
    EXPECT_EQ(f.recorder.selections, (std::vector<int32_t>{2, 1, 7, -1}));

    // The model's own changes do not touch visibility; without a model nothing is selected.
    f.pane->setSelectedIndex(0);
    // Going round the pane moves the index to 2 but leaves child 0 on show. Only the pane's own
    // setSelectedIndex brings index and visibility together, so code holding the model must not
    // expect the shown child to follow.
    f.pane->getModel()->setSelectedIndex(2);
    EXPECT_EQ(f.pane->getSelectedComponent(), f.children[2].get());
    EXPECT_EQ(f.visibility(), "100");
    f.recorder.selections.clear();
    // Losing the model counts as a change of the selection from 2 to none and is told once.
    f.pane->setModel(nullptr);
    EXPECT_EQ(f.recorder.selections, std::vector<int32_t>{-1});
    EXPECT_EQ(f.pane->getSelectedIndex(), -1);
    EXPECT_EQ(f.pane->getSelectedComponent(), nullptr);
    // Without a model there is nowhere to store an index, so selecting, adding and removing tell
    // nothing, and the list still holds only the -1 from above.
    f.pane->setSelectedIndex(1);
    f.pane->add(child().get());
    f.pane->remove(0u);
    EXPECT_EQ(f.visibility(), "000");
    EXPECT_EQ(f.recorder.selections, std::vector<int32_t>{-1});
    // A shared model: the pane retains it.
    auto model = util::Ref<ui::SingleSelectionModel>::adopt(new ui::SingleSelectionModel());
    f.pane->setModel(model.get());
    ui::SingleSelectionModel* raw = model.get();
    // With the test's reference gone, raw stays valid only through the one the pane took in
    // setModel. The next lines would use a dead object if the pane kept a bare pointer.
    model = nullptr;
    raw->setSelectedIndex(1);
    EXPECT_EQ(f.pane->getSelectedIndex(), 1);
}

// Presses on the tab row select; every press is consumed; other events are not.
TEST(TabbedPane, PressingATab)
{
    // Cells are 50 x 15 with their edges included: a border point belongs to the left tab.
    struct Case {
        int x, y;
        int32_t hit;
    };
    // Tab 1 covers x from 50 to 100, but tab 0 is tried first and includes 50, so 50 gives 0 and
    // 100 gives 1. The lower edge counts too: y = 15 still hits. Past 3 * 50 = 150 there is no
    // tab, so 151 misses.
    const Case cases[] = {
        {75, 5, 1}, {50, 5, 0}, {20, 30, -1}, {0, 0, 0}, {100, 15, 1}, {150, 5, 2}, {151, 5, -1}, {-1, 5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Fixture f(3);
        f.pane->setBounds(0, 0, 300, 200);
        f.pane->setSelectedIndex(2);
        f.recorder.selections.clear();
        EXPECT_EQ(f.pane->indexAtLocation(c.x, c.y), c.hit);
        EXPECT_TRUE(f.pane->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, c.x, c.y));
        // A miss must leave index 2 as it was, although the press is consumed all the same.
        const int32_t selected = c.hit >= 0 ? c.hit : 2;
        EXPECT_EQ(f.pane->getSelectedIndex(), selected);
        EXPECT_EQ(f.visibility(), std::string("000").replace(size_t(selected), 1, "1"));
        // A change is expected only for a hit on a tab other than 2. The point (150, 5) hits the
        // selected tab and so records nothing.
        EXPECT_EQ(f.recorder.selections, c.hit >= 0 && c.hit != 2 ? std::vector<int32_t>{c.hit} : std::vector<int32_t>{});
    }
    // This pane never gets bounds: the tab cells have a fixed size, so the press at (10, 5) below
    // finds tab 0 without them.
    Fixture f(3);
    EXPECT_FALSE(f.pane->mouse(ui::MOUSE_EVENT_TYPE_RELEASED, 75, 5));
    EXPECT_FALSE(f.pane->mouse(ui::MOUSE_EVENT_TYPE_CLICKED, 75, 5));
    EXPECT_EQ(f.pane->getSelectedIndex(), 0);
    // A press on the selected tab tells nothing.
    EXPECT_TRUE(f.pane->mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 10, 5));
    EXPECT_TRUE(f.recorder.selections.empty());
}

// The arrow keys step through the enabled tabs round the ends; other keys pass on.
TEST(TabbedPane, ArrowKeysSwitchTabs)
{
    using K = ui::KeyEvent;
    struct Case {
        const char* name;
        int32_t selected;
        int32_t disabled; // -1: none
        int32_t keyCode;
        uint32_t modifiers;
        bool consumed;
        int32_t after;
    };
    // Index and step wrap round three tabs: right from 2 gives 0 and left from 0 gives 2. A
    // disabled tab is stepped over, so right from 0 with 1 disabled lands on 2. A modifier such as
    // shift makes the arrow an unhandled key.
    const Case cases[] = {
        {"right", 0, -1, K::KEY_RIGHT, 0, true, 1},
        {"down", 1, -1, K::KEY_DOWN, 0, true, 2},
        {"right round the end", 2, -1, K::KEY_RIGHT, 0, true, 0},
        {"left round the start", 0, -1, K::KEY_LEFT, 0, true, 2},
        {"up", 2, -1, K::KEY_UP, 0, true, 1},
        {"over a disabled tab", 0, 1, K::KEY_RIGHT, 0, true, 2},
        {"back over a disabled tab", 2, 1, K::KEY_LEFT, 0, true, 0},
        {"with a modifier", 0, -1, K::KEY_RIGHT, ui::EVENT_MODIFIER_SHIFT, false, 0},
        {"another key", 0, -1, K::KEY_A, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(3);
        f.pane->setSelectedIndex(c.selected);
        if (c.disabled >= 0) {
            f.pane->setEnabledAt(c.disabled, false);
        }
        // Selecting a start other than 0 has already told a change, which must not be mixed with
        // the one made by the key.
        f.recorder.selections.clear();
        EXPECT_EQ(f.pane->key(c.keyCode, c.modifiers), c.consumed);
        EXPECT_EQ(f.pane->getSelectedIndex(), c.after);
        EXPECT_EQ(f.visibility(), std::string("000").replace(size_t(c.after), 1, "1"));
        EXPECT_EQ(f.recorder.selections, c.after != c.selected ? std::vector<int32_t>{c.after} : std::vector<int32_t>{});
    }
    // With every other tab disabled, or none at all, nothing changes.
    Fixture f(2);
    f.pane->setEnabledAt(1, false);
    f.recorder.selections.clear();
    // The key is consumed even though the search finds no other enabled tab. Only the pane without
    // tabs, below, lets the arrow pass on.
    EXPECT_TRUE(f.pane->key(K::KEY_RIGHT));
    EXPECT_EQ(f.pane->getSelectedIndex(), 0);
    EXPECT_TRUE(f.recorder.selections.empty());
    Fixture empty(0);
    EXPECT_FALSE(empty.pane->key(K::KEY_RIGHT));
    EXPECT_TRUE(f.pane->isFocusable()) << "a press on the tabs gives it the keys";
}

// One row of 50 x 15 cells along the top, whatever the placement and policy; children fill the
// rest.
TEST(TabbedPane, LayoutAndTabBounds)
{
    Fixture f(0);
    f.pane->setTabPlacement(ui::TAB_PLACEMENT_BOTTOM);
    f.pane->setTabLayoutPolicy(ui::TAB_LAYOUT_WRAP);
    // One change for the placement and one for the policy. Setting the same placement again adds
    // none.
    EXPECT_EQ(f.recorder.selections.size(), 2u);
    f.pane->setTabPlacement(ui::TAB_PLACEMENT_BOTTOM);
    EXPECT_EQ(f.recorder.selections.size(), 2u);
    EXPECT_EQ(f.pane->getPreferredSize(), ui::Dimension(0, 15));
    f.children.push_back(util::Ref<ui::Component>::adopt(
        test::sizedComponent(ui::Dimension(30, 20), ui::Dimension(100, 40), ui::Dimension(500, 500))));
    f.children.push_back(util::Ref<ui::Component>::adopt(
        test::sizedComponent(ui::Dimension(10, 25), ui::Dimension(80, 60), ui::Dimension(500, 500))));
    for (auto& c : f.children) {
        f.pane->add(c.get());
    }
    // The width is the larger preferred one, 100, and the height the larger preferred one plus the
    // row, 60 + 15 = 75. The minimum works likewise: 30 wide and 25 + 15 = 40 high, so the two
    // 50-wide cells do not widen it.
    EXPECT_EQ(f.pane->getPreferredSize(), ui::Dimension(100, 75));
    EXPECT_EQ(f.pane->getMinimumSize(), ui::Dimension(30, 40));
    EXPECT_EQ(f.pane->getTabRunCount(), 1);
    // Cell bounds come from the index alone, so 2 and 3 get an answer although the pane has two
    // tabs: index 3 starts at 3 * 50 = 150.
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f.pane->getBoundsAt(i), ui::Rectangle(i * 50, 0, 50, 15)) << i;
    }
    f.pane->setBounds(0, 0, 240, 130);
    f.pane->getLayout()->layoutContainer(*f.pane);
    // The hidden child is laid out like the visible one, so switching tabs needs no new layout.
    // The height is 130 - 15 = 115.
    for (auto& c : f.children) {
        EXPECT_EQ(c->getBounds(), ui::Rectangle(0, 15, 240, 115));
    }
    // Lower than the tab row: no room, never a negative size.
    f.pane->setBounds(0, 0, 240, 10);
    f.pane->getLayout()->layoutContainer(*f.pane);
    // 10 - 15 would be -5, so the height stops at 0 while the child still starts below the row.
    EXPECT_EQ(f.children[0]->getBounds(), ui::Rectangle(0, 15, 240, 0));
    // Without the look: the defaults.
    f.pane->setUi(nullptr);
    EXPECT_EQ(f.pane->getTabRunCount(), 1);
    EXPECT_EQ(f.pane->getBoundsAt(1), ui::Rectangle(0, 0, 0, 0));
    EXPECT_EQ(f.pane->indexAtLocation(75, 5), -1);
}

TEST(TabbedPane, TitlesIconsAndColours)
{
    Fixture f(0);
    const auto named = child("named");
    const auto icon = util::Ref<ui::ImageIcon>::adopt(new ui::ImageIcon(nullptr));
    f.pane->add(named.get());
    f.pane->add(child().get(), "second", icon.get());
    // The first add selected tab 0 and told it; dropping that entry lets the checks below count
    // the setters alone.
    f.recorder.selections.clear();
    // Without a title the child's name answers, but is not found as a title.
    EXPECT_STREQ(f.pane->getTitleAt(0), "named");
    EXPECT_EQ(f.pane->indexOfTab("named"), -1);
    // A null title finds the first tab whose record has none, here tab 0. The cast chooses the
    // title overload, as a bare nullptr would also fit the icon and component ones.
    EXPECT_EQ(f.pane->indexOfTab(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(f.pane->indexOfTab("second"), 1);
    EXPECT_EQ(f.pane->indexOfTab(icon.get()), 1);
    EXPECT_EQ(f.pane->indexOfTab(named.get()), 0);
    EXPECT_EQ(f.pane->getIconAt(1), icon.get());

    // Each setter tells only when the value changes.
    f.pane->setTitleAt(1, "second");
    f.pane->setTitleAt(0, nullptr);
    f.pane->setForegroundAt(0, ui::Color(0.0f, 0.0f, 0.0f, 1.0f));
    f.pane->setIconAt(1, icon.get());
    f.pane->setDisabledIconAt(0, nullptr);
    EXPECT_TRUE(f.recorder.selections.empty());
    f.pane->setTitleAt(0, "first");
    // A difference in alpha alone is enough to count as a new colour.
    f.pane->setForegroundAt(0, ui::Color(0.0f, 0.0f, 0.0f, 0.5f));
    f.pane->setBackgroundAt(0, ui::Color(0.1f, 0.5f, 0.5f, 1.0f));
    f.pane->setIconAt(0, icon.get());
    f.pane->setDisabledIconAt(0, icon.get());
    f.pane->setTitleAt(1, nullptr);
    // Six setters with a new value, six changes. The selected index stays 0 throughout, so only
    // the number of entries says anything here.
    EXPECT_EQ(f.recorder.selections.size(), 6u);
    EXPECT_STREQ(f.pane->getTitleAt(0), "first");
    // This compares addresses, not text: without a title the pane hands out the child's own name
    // pointer, so a caller must not free it or expect a copy.
    EXPECT_EQ(f.pane->getTitleAt(1), f.pane->getComponent(1)->getName());
    EXPECT_TRUE(f.pane->getForegroundAt(0) == ui::Color(0.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_TRUE(f.pane->getBackgroundAt(0) == ui::Color(0.1f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(f.pane->getDisabledIconAt(0), icon.get());
    // Both tabs now carry the icon and the lowest index wins; before tab 0 had it, the same search
    // gave 1.
    EXPECT_EQ(f.pane->indexOfTab(icon.get()), 0);

    // The enabled state is shared with the child: disabling the tab disables the component as
    // well.
    f.pane->setEnabledAt(1, false);
    EXPECT_FALSE(f.pane->isEnabledAt(1));
    EXPECT_FALSE(f.pane->getComponent(1)->isEnabled());
    EXPECT_TRUE(f.pane->isEnabledAt(0));
}

// Bad indexes and values are logged and change nothing.
TEST(TabbedPane, BadInput)
{
    testsupport::LogCapture log;
    // The capture is created before the fixture, so it also covers the building of the pane and
    // outlives it.
    Fixture f(1);
    f.pane->setTitleAt(3, "x");
    EXPECT_EQ(log.single(), "TabbedPane::setTitleAt: index 3 is beyond the 1 tabs.");
    EXPECT_EQ(f.pane->getTitleAt(-1), nullptr);
    EXPECT_EQ(log.single(), "TabbedPane::getTitleAt: index -1 is beyond the 1 tabs.");
    EXPECT_FALSE(f.pane->isEnabledAt(1));
    EXPECT_EQ(log.single(), "TabbedPane::isEnabledAt: index 1 is beyond the 1 tabs.");
    f.pane->setTabPlacement(static_cast<ui::TabPlacement>(9));
    EXPECT_EQ(log.single(), "TabbedPane::setTabPlacement: invalid placement 9.");
    // The unsigned literal picks removal by index. From here on the messages name Container, since
    // the pane leaves these checks to its base class.
    f.pane->remove(4u);
    EXPECT_EQ(log.single(), "Container::remove: index 4 is beyond the 1 children.");
    f.pane->add(nullptr, "none");
    EXPECT_EQ(log.single(), "Container::add: no component.");
    f.pane->add(child().get(), 5, "far");
    EXPECT_EQ(log.single(), "Container::add: index 5 is beyond the 1 children.");
    f.pane->add(f.pane.get());
    EXPECT_EQ(log.single(), "Container::add: a component cannot contain itself.");
    // The rejected calls must leave no trace: no extra record, the old placement and no change
    // told.
    EXPECT_EQ(f.pane->getTabCount(), 1u);
    EXPECT_EQ(f.pane->indexOfTab("far"), -1);
    EXPECT_EQ(f.pane->getTabPlacement(), ui::TAB_PLACEMENT_TOP);
    EXPECT_TRUE(f.recorder.selections.empty());
}

} // namespace
