/*
 * Exercises the list widget and its look: selection, the link to the model, cell geometry,
 * painting of rows and scrolling. The helpers build text items, and Shown puts a list in a test
 * tree with a SizedRenderer, whose call records show when the look measures or paints. A change to
 * the list or its model leaves a flag in the look; the next size query on a displayed list
 * measures again and clears it. Counters are therefore reset right before the step under test. The
 * last look test lets renderers and listeners change the list from inside its own calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TreeHarness.h"
#include "ui/core/Container.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/Event.h"
#include "ui/core/Integer.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/PropertyChangeEvent.h"
#include "ui/core/PropertyChangeListener.h"
#include "ui/core/String.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/Graphics.h"
#include "ui/widgets/lists/BasicListUi.h"
#include "ui/widgets/lists/DefaultListCellRenderer.h"
#include "ui/widgets/lists/DefaultListModel.h"
#include "ui/widgets/lists/List.h"
#include "ui/widgets/lists/ListSelectionEvent.h"
#include "ui/widgets/lists/ListSelectionModel.h"
#include "ui/widgets/panes/Viewport.h"
#include "ui/core/LayoutManager.h"
#include "util/Ref.h"
#include "util/services.h"

// In a test tree, text measures 7 pixels a character with a line height of 14.
namespace {

using testsupport::LogCapture;
using util::Ref;
// The answer for "no such index", all 32 bits set. Tests also pass it in as an index beyond any
// model used here.
constexpr uint32_t NONE = 0xFFFFFFFFu;

// The returned Ref owns the string. A call such as text("b").get() inside an argument list lends
// the pointer just until that statement ends, so a receiver that needs it longer has to hold a
// reference itself.
Ref<ui::String> text(const char* value) { return Ref<ui::String>::adopt(new ui::String(value)); }

// A model of n texts "item <i>", owning them.
Ref<ui::DefaultListModel> texts(uint32_t count)
{
    auto model = Ref<ui::DefaultListModel>::adopt(new ui::DefaultListModel());
    for (uint32_t i = 0; i < count; ++i) {
        // The temporary Ref dies at the end of this statement, so the item lives on through the
        // model's own hold on it.
        model->addElement(text(("item " + std::to_string(i)).c_str()).get());
    }
    return model;
}

// A cell that fills itself with its background colour.
class FilledCell : public ui::Component {
protected:
    // Fills the full width and height, so the recorded rectangle equals the cell's own rectangle.
    // cellFills relies on this to read back row positions and heights.
    void paintComponent(ui::Graphics& g) override
    {
        g.setColor(getBackgroundColor());
        g.fillRect(0, 0, getWidth(), getHeight());
    }
};

// A renderer whose cells prefer the sizes it is given (the last one for later items), counts
// its calls and may run a hook or answer null.
class SizedRenderer : public ui::ListCellRenderer {
public:
    explicit SizedRenderer(std::vector<ui::Dimension> sizes) : m_sizes(std::move(sizes)) {}
    // Records the call first, then runs the hook, then decides on null, so a call that answers
    // null is still counted. The cell is newly allocated and handed over as a raw pointer for the
    // caller to own.
    ui::Component* getListCellRendererComponent(ui::List* list, ui::Object*, uint32_t index, bool isSelected,
                                                bool cellHasFocus) override
    {
        ++calls;
        indices.push_back(index);
        selected.push_back(isSelected);
        focused.push_back(cellHasFocus);
        // The hook may take this renderer off the list while the call is still running. The
        // members used below stay valid because the test's own Ref, such as the one in Shown,
        // keeps the object alive.
        if (hook) {
            hook(*list, index);
        }
        if (answerNull) {
            return nullptr;
        }
        auto* cell = new FilledCell();
        // With three sizes, index 7 uses min(7, 2) = 2, the last entry. The empty check must come
        // first, because size() - 1 would wrap around for an empty vector.
        cell->setPreferredSize(m_sizes.empty() ? ui::Dimension(0, 0) : m_sizes[std::min<size_t>(index, m_sizes.size() - 1)]);
        cell->setBackgroundColor(isSelected ? ui::Color(1, 0, 0, 1) : ui::Color(0, 0, 1, 1));
        return cell;
    }
    int calls = 0;
    std::vector<uint32_t> indices;
    std::vector<bool> selected, focused;
    // Runs inside each renderer call with the list and the row index, which lets a test change the
    // list in the middle of measuring or painting.
    std::function<void(ui::List&, uint32_t)> hook;
    bool answerNull = false;

private:
    std::vector<ui::Dimension> m_sizes;
};

// Turns each event into one line, "name old new", so that a test can compare both the values and
// the order of events.
class PropertyLog : public ui::PropertyChangeListener {
public:
    void propertyChange(ui::PropertyChangeEvent& event) override
    {
        std::string line = event.getPropertyName();
        for (ui::Object* value : {event.getOldValue(), event.getNewValue()}) {
            line += " ";
            line += value == nullptr ? "null" : value->toString();
            // Values other than Integer and String get "object" appended after their own toString
            // text. An expected "model object object" therefore matches only if that text is
            // empty.
            if (value != nullptr && dynamic_cast<ui::Integer*>(value) == nullptr && dynamic_cast<ui::String*>(value) == nullptr) {
                line += "object";
            }
        }
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// Notes each event as "first last" and keeps the source as a bare pointer, good for comparing
// identity while the selection model is alive.
class SelectionLog : public ui::ListSelectionListener {
public:
    void valueChanged(ui::ListSelectionEvent& event) override
    {
        lines.push_back(std::to_string(event.getFirstIndex()) + " " + std::to_string(event.getLastIndex()));
        sources.push_back(event.getSource());
    }
    std::vector<std::string> lines;
    std::vector<ui::Object*> sources;
};

// Points compare by their coordinates.
std::string at(const ui::Point& p) { return std::to_string(p.getX()) + "," + std::to_string(p.getY()); }

// The cast result is dereferenced at once, so the list must have a BasicListUi installed.
// NewListWithoutAModel checks that a fresh list does.
ui::BasicListUi& look(ui::List& list) { return *dynamic_cast<ui::BasicListUi*>(list.getUi()); }

// Hands the event straight to the look instead of sending it through the tree. The coordinates are
// the list's own, so y 45 with rows of 10 lies in row 4.
void release(ui::List& list, int x, int y)
{
    ui::MouseEvent event(&list, ui::MOUSE_EVENT_TYPE_RELEASED, 0, ui::EVENT_MODIFIER_BUTTON1, x, y, 1, false);
    look(list).mouseReleased(event);
}

TEST(ListTest, NewListWithoutAModel)
{
    const auto list = Ref<ui::List>::adopt(new ui::List());
    ASSERT_NE(list->getModel(), nullptr);
    EXPECT_EQ(list->getModel()->getSize(), 0u);
    EXPECT_EQ(list->getSelectionMode(), ui::LIST_SELECTION_MODE_SINGLE);
    EXPECT_EQ(list->getSelectedIndex(), NONE);
    EXPECT_EQ(list->getSelectedValue(), nullptr);
    EXPECT_NE(dynamic_cast<ui::DefaultListCellRenderer*>(list->getCellRenderer()), nullptr);
    EXPECT_NE(dynamic_cast<ui::BasicListUi*>(list->getUi()), nullptr);
    EXPECT_TRUE(list->getSelectionBackground() == ui::Color(0.37f, 0.53f, 0.98f, 1.0f));
    EXPECT_TRUE(list->getSelectionForeground() == ui::Color(0.95f, 0.95f, 0.95f, 1.0f));
    // -1 stands for "not fixed": the look then takes the size from the renderer's cells.
    EXPECT_EQ(list->getFixedCellWidth(), -1);
    EXPECT_EQ(list->getFixedCellHeight(), -1);
    EXPECT_EQ(list->getVisibleRowCount(), -1);
    EXPECT_EQ(list->getPrototypeCellValue(), nullptr);
    EXPECT_FALSE(list->isDragEnabled());
}

// Without a selection model the setters must have no effect and the getters must fall back to
// fixed answers, even though the data model still holds three items.
TEST(ListTest, DefaultsWithoutSelectionModelOrModel)
{
    const auto model = texts(3);
    const auto list = Ref<ui::List>::adopt(new ui::List(model.get()));
    list->setSelectionModel(nullptr);
    list->setSelectedIndex(1);
    list->setSelectionInterval(0, 2);
    list->setSelectedIndices(std::vector<uint32_t>{1});
    list->setSelectedValue(model->getElementAt(1), true);
    EXPECT_EQ(list->getSelectionMode(), ui::LIST_SELECTION_MODE_SINGLE);
    EXPECT_EQ(list->getAnchorSelectionIndex(), NONE);
    EXPECT_EQ(list->getLeadSelectionIndex(), NONE);
    EXPECT_EQ(list->getMaxSelectionIndex(), NONE);
    EXPECT_FALSE(list->isSelectedIndex(1));
    EXPECT_TRUE(list->isSelectionEmpty());
    EXPECT_FALSE(list->isValueAdjusting());
    EXPECT_TRUE(list->getSelectedIndices().empty());
    EXPECT_EQ(list->getSelectedValue(), nullptr);
    // With the data model gone as well, searching and locating have no rows to work on and answer
    // NONE.
    list->setModel(nullptr);
    EXPECT_EQ(list->getNextMatch("item", 0, ui::BIAS_FORWARD), NONE);
    EXPECT_EQ(list->getFirstVisibleIndex(), NONE);
    EXPECT_EQ(list->locationToIndex(ui::Point(0, 0)), NONE);
}

TEST(ListTest, PropertiesFireOnChangeOnly)
{
    const auto list = Ref<ui::List>::adopt(new ui::List());
    PropertyLog log;
    list->addPropertyChangeListener(&log);
    // Both values are already -1, so setting them again must not fire an event.
    list->setFixedCellHeight(-1);
    list->setFixedCellWidth(-1);
    EXPECT_TRUE(log.lines.empty());
    list->setFixedCellHeight(20);
    list->setFixedCellWidth(90);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"fixedCellHeight -1 20", "fixedCellWidth -1 90"}));
    log.lines.clear();
    const auto model = texts(1);
    list->setModel(model.get());
    // The second call passes the same pointer and must stay silent; the renderer is checked the
    // same way below. Hence one line for each property in the final log.
    list->setModel(model.get());
    const auto renderer = Ref<SizedRenderer>::adopt(new SizedRenderer({}));
    list->setCellRenderer(renderer.get());
    list->setCellRenderer(renderer.get());
    // A negative row count is stored unchanged, and the expected log below has no line for it.
    list->setVisibleRowCount(-5);
    EXPECT_EQ(list->getVisibleRowCount(), -5);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"model object object", "cellRenderer object object"}));
}

TEST(ListTest, PrototypeSetsTheFixedSizesAndFiresOnlyItself)
{
    const auto list = Ref<ui::List>::adopt(new ui::List());
    // The fractions are there on purpose: a preferred size of 80.7 by 18.2 must end up as fixed
    // sizes 80 and 18, cut off and not rounded up.
    const auto renderer = Ref<SizedRenderer>::adopt(new SizedRenderer({ui::Dimension(80.7, 18.2)}));
    list->setCellRenderer(renderer.get());
    PropertyLog log;
    list->addPropertyChangeListener(&log);
    const auto prototype = text("prototype");
    // Asks the renderer for one cell, with index 0 and unselected, and takes both fixed sizes from
    // it. The size changes fire no events of their own, so the log holds a single line.
    list->setPrototypeCellValue(prototype.get());
    EXPECT_EQ(list->getFixedCellWidth(), 80);
    EXPECT_EQ(list->getFixedCellHeight(), 18);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"prototypeCellValue null prototype"}));
    EXPECT_EQ(renderer->indices, std::vector<uint32_t>{0});
    EXPECT_EQ(renderer->selected, std::vector<bool>{false});
    // Setting the same prototype again must not measure it a second time, so the call count stays
    // at 1.
    list->setPrototypeCellValue(prototype.get());
    EXPECT_EQ(renderer->calls, 1);
}

// Matching is by prefix and case-sensitive, without wrapping around. Forward includes the start:
// "ab" from 3 finds 3, and from 1 it passes "Abd" and "xab" to reach 3. Backward from 0 finds
// nothing although item 0 is "abc", while backward from 99 begins at the last item and finds 4. An
// empty prefix matches at the start itself, and an unknown bias finds nothing.
TEST(ListTest, NextMatch)
{
    const char* const names[] = {"abc", "Abd", "xab", "ab", "abz"};
    const auto model = Ref<ui::DefaultListModel>::adopt(new ui::DefaultListModel());
    for (const char* name : names) {
        model->addElement(text(name).get());
    }
    const auto list = Ref<ui::List>::adopt(new ui::List(model.get()));
    const struct {
        const char* prefix;
        uint32_t start;
        ui::Bias bias;
        uint32_t found;
    } cases[] = {
        {"ab", 2, ui::BIAS_BACKWARD, 0},  {"ab", 0, ui::BIAS_BACKWARD, NONE}, {"ab", 1, ui::BIAS_FORWARD, 3},
        {"ab", 3, ui::BIAS_FORWARD, 3},   {"abz", 0, ui::BIAS_FORWARD, 4},    {"Ab", 0, ui::BIAS_FORWARD, 1},
        {"abcd", 0, ui::BIAS_FORWARD, NONE}, {"", 2, ui::BIAS_FORWARD, 2},     {"ab", 5, ui::BIAS_FORWARD, NONE},
        {"ab", 99, ui::BIAS_BACKWARD, 4}, {"ab", 0, static_cast<ui::Bias>(5), NONE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list->getNextMatch(c.prefix, c.start, c.bias), c.found) << c.prefix << " from " << c.start;
    }
}

// The same input goes through each mode. Given 5, 2, 5, 9, the multiple-interval mode reports 2,
// 5, 9, ascending and without the duplicate. The other two modes keep just the last index given,
// 9.
TEST(ListTest, SelectedIndicesInEachMode)
{
    const auto model = texts(12);
    const struct {
        ui::ListSelectionMode mode;
        std::vector<uint32_t> selected;
    } cases[] = {
        {ui::LIST_SELECTION_MODE_MULTIPLE_INTERVAL, {2, 5, 9}},
        {ui::LIST_SELECTION_MODE_SINGLE, {9}},
        {ui::LIST_SELECTION_MODE_SINGLE_INTERVAL, {9}},
    };
    for (const auto& c : cases) {
        const auto list = Ref<ui::List>::adopt(new ui::List(model.get()));
        list->setSelectionMode(c.mode);
        const uint32_t indices[] = {5, 2, 5, 9};
        list->setSelectedIndices(indices, 4);
        EXPECT_EQ(list->getSelectedIndices(), c.selected);
        EXPECT_EQ(list->getAnchorSelectionIndex(), 9u);
        EXPECT_EQ(list->getLeadSelectionIndex(), 9u);
        std::vector<ui::Object*> values;
        for (uint32_t i : c.selected) {
            values.push_back(model->getElementAt(i));
        }
        EXPECT_EQ(list->getSelectedValues(), values);
        // With several rows selected, the single value is the one at the lowest index, here item 2
        // in the multiple-interval case.
        EXPECT_EQ(list->getSelectedValue(), values.front());
        // Index 40 lies beyond the 12 items. Multiple-interval mode still reports 3, whereas the
        // other modes replaced 3 by 40 and so report nothing and a null value.
        list->setSelectedIndices(std::vector<uint32_t>{3, 40});
        EXPECT_EQ(list->getSelectedIndices().size(), c.mode == ui::LIST_SELECTION_MODE_MULTIPLE_INTERVAL ? 1u : 0u)
            << "indices beyond the model are not reported";
        EXPECT_EQ(list->getSelectedValue(), c.mode == ui::LIST_SELECTION_MODE_MULTIPLE_INTERVAL ? model->getElementAt(3) : nullptr);
    }
}

TEST(ListTest, SelectedValueWithEqualItems)
{
    const auto a = text("a"), b = text("b");
    const auto list = Ref<ui::List>::adopt(new ui::List());
    // The same object sits at indices 0 and 2, so selecting it by value has two candidates. In the
    // list's default single mode the later one, 2, stays selected.
    list->setListData({a.get(), b.get(), a.get()});
    list->setSelectedValue(a.get(), false);
    EXPECT_EQ(list->getSelectedIndices(), std::vector<uint32_t>{2});
    list->setSelectionMode(ui::LIST_SELECTION_MODE_MULTIPLE_INTERVAL);
    list->setSelectedValue(b.get(), false);
    EXPECT_EQ(list->getSelectedIndices(), std::vector<uint32_t>{1});
    // A different String object with the same text; the selection must still be row 1 afterwards.
    list->setSelectedValue(text("b").get(), false);
    EXPECT_EQ(list->getSelectedIndices(), std::vector<uint32_t>{1});
}

TEST(ListTest, SelectionEventsReachTheListsListeners)
{
    test::TreeHarness tree;
    const auto list = Ref<ui::List>::adopt(new ui::List());
    tree.add(list.get());
    SelectionLog log;
    list->addListSelectionListener(&log);
    // Drops what adding the list to the tree recorded, so the invalid components checked below
    // come from the selection changes.
    tree.global().clear();
    // The list has no items, yet index 3 is accepted and reported: the selection model does not
    // check indices against the data model.
    list->setSelectedIndex(3);
    // Turning the adjusting state on reports the range again, which is where the second "3 3"
    // comes from.
    list->setValueIsAdjusting(true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"3 3", "3 3"}));
    EXPECT_EQ(log.sources[0], list->getSelectionModel()) << "the source stays the selection model";
    EXPECT_FALSE(tree.global().invalidComponents.empty());
    // A selection model of its own: the old one no longer reaches the list.
    const Ref<ui::ListSelectionModel> old(list->getSelectionModel());
    const auto other = Ref<ui::ListSelectionModel>::adopt(new ui::ListSelectionModel());
    list->setSelectionModel(other.get());
    log.lines.clear();
    // The Ref taken above keeps the old selection model alive after the swap, so it can still be
    // changed here to show that nothing arrives at the list's listener.
    old->setSelectionInterval(1, 1);
    EXPECT_TRUE(log.lines.empty());
    // The listener was added to the list and not to a selection model, so it hears the new model
    // without being registered again.
    list->setSelectedIndex(4);
    EXPECT_EQ(log.lines, std::vector<std::string>{"4 4"});
}

// The selection moves with the items it belongs to.
TEST(ListTest, SelectionFollowsTheItems)
{
    const auto model = texts(10);
    const auto list = Ref<ui::List>::adopt(new ui::List(model.get()));
    list->setSelectionMode(ui::LIST_SELECTION_MODE_MULTIPLE_INTERVAL);
    list->setSelectedIndices(std::vector<uint32_t>{2, 6});
    ui::Object* sixth = model->getElementAt(6);
    // Inserting ahead of both selected rows moves them from 2 and 6 to 3 and 7.
    model->insertElementAt(text("new").get(), 0);
    EXPECT_EQ(list->getSelectedIndices(), (std::vector<uint32_t>{3, 7}));
    EXPECT_EQ(list->getSelectedValues().back(), sixth);
    // Row 3 is the shifted, selected former row 2. Removing it drops its selection, and the
    // remaining one moves from 7 to 6, still on the same object.
    model->removeElementAt(3);
    EXPECT_EQ(list->getSelectedIndices(), std::vector<uint32_t>{6});
    EXPECT_EQ(list->getSelectedValue(), sixth);
    model->removeAllElements();
    EXPECT_TRUE(list->isSelectionEmpty());
    EXPECT_EQ(list->getSelectedValue(), nullptr);
}

// --- the look ---

// A list shown in a test tree, with a sized renderer.
struct Shown {
    // Sizes are given per row, with the last one reused for later rows. A border is set only for
    // insets other than zero. The renderer goes on last, so its records start after the list has
    // joined the tree.
    explicit Shown(uint32_t count, std::vector<ui::Dimension> sizes, ui::Insets insets = ui::Insets(0, 0, 0, 0))
        : model(texts(count)), list(Ref<ui::List>::adopt(new ui::List(model.get()))),
          renderer(Ref<SizedRenderer>::adopt(new SizedRenderer(std::move(sizes))))
    {
        tree.add(list.get());
        if (!(insets == ui::Insets(0, 0, 0, 0))) {
            list->setBorder(Ref<ui::EmptyBorder>::adopt(new ui::EmptyBorder(insets)).get());
        }
        list->setCellRenderer(renderer.get());
    }
    test::TreeHarness tree;
    // Members are initialised in the order they are declared, so the model has to stand before the
    // list, whose initialiser reads it.
    Ref<ui::DefaultListModel> model;
    Ref<ui::List> list;
    Ref<SizedRenderer> renderer;
};

// Rows start below the top inset: row 3 is at 2 + 3 * 20 = 62, and the ten rows end at 202,
// exclusive. Points above, below or at a negative y give NONE. The x of 400 lies outside the
// 50-wide cells and makes no difference.
TEST(BasicListUiTest, FixedHeightGeometry)
{
    Shown shown(10, {ui::Dimension(50, 14)}, ui::Insets(2, 3, 4, 5));
    ui::List& list = *shown.list;
    list.setFixedCellHeight(20);
    EXPECT_EQ(at(list.indexToLocation(3)), "0,62");
    const struct {
        int y;
        uint32_t index;
    } cases[] = {{61, 2}, {62, 3}, {1, NONE}, {2, 0}, {201, 9}, {202, NONE}, {-5, NONE}};
    for (const auto& c : cases) {
        EXPECT_EQ(list.locationToIndex(ui::Point(400, c.y)), c.index) << c.y;
    }
    // Two rows from y 2 + 20 = 22, 40 high. The left inset of 3 does not shift x, which stays 0,
    // though the preferred width below does include it.
    EXPECT_EQ(list.getCellBounds(1, 2), ui::Rectangle(0, 22, 50, 40));
    // For a row outside the model, y and height are both -1, so callers can tell it from a real
    // cell by y alone.
    EXPECT_EQ(list.getCellBounds(10, 10), ui::Rectangle(0, -1, 50, -1)) << "beyond the model";
    EXPECT_EQ(at(list.indexToLocation(NONE)), "0,-1");
    EXPECT_EQ(list.getPreferredSize(), ui::Dimension(50 + 3 + 5, 200 + 2 + 4));
}

// Heights 10, 30 and 10 under a top inset of 1 put the rows at 1, 11 and 41, ending at 51. The
// width is that of the widest cell, 70, and the insets add 6 across and 4 down to the preferred
// size.
TEST(BasicListUiTest, HeightsPerItem)
{
    Shown shown(3, {ui::Dimension(40, 10), ui::Dimension(70, 30), ui::Dimension(55, 10)}, ui::Insets(1, 2, 3, 4));
    ui::List& list = *shown.list;
    const ui::Rectangle all = list.getCellBounds(0, 2);
    EXPECT_EQ(all, ui::Rectangle(0, 1, 70, 50));
    EXPECT_EQ(list.getPreferredSize(), ui::Dimension(70 + 2 + 4, 50 + 1 + 3));
    const struct {
        int y;
        uint32_t index;
    } cases[] = {{0, NONE}, {1, 0}, {10, 0}, {11, 1}, {40, 1}, {41, 2}, {50, 2}, {51, NONE}};
    for (const auto& c : cases) {
        EXPECT_EQ(list.locationToIndex(ui::Point(0, c.y)), c.index) << c.y;
    }
    // Rows of no height are never found; a negative one ends the rows.
    Shown odd(4, {ui::Dimension(5, 10), ui::Dimension(5, 0), ui::Dimension(5, -3), ui::Dimension(5, 10)});
    EXPECT_EQ(odd.list->locationToIndex(ui::Point(0, 9)), 0u);
    EXPECT_EQ(odd.list->locationToIndex(ui::Point(0, 10)), NONE);
    // Row 2 starts at 10 + 0 = 10 despite its negative height. Row 3 would have to be reached
    // across that height, so it has no place and its y is -1.
    EXPECT_EQ(at(odd.list->indexToLocation(2)), "0,10");
    EXPECT_EQ(at(odd.list->indexToLocation(3)), "0,-1");
}

// The renderer's call count stands for the cost of measuring. Height and width are measured in
// separate passes, so 50 rows cost 100 calls, 50 once the height is fixed and none once both are.
TEST(BasicListUiTest, MeasuresOnlyWhenSomethingChanged)
{
    Shown shown(50, {ui::Dimension(30, 12)});
    ui::List& list = *shown.list;
    SizedRenderer& renderer = *shown.renderer;
    list.getPreferredSize();
    EXPECT_EQ(renderer.calls, 100) << "height and width of every item";
    renderer.calls = 0;
    list.getPreferredSize();
    // Cell bounds come from the measured rows too, so neither query may call the renderer again.
    list.getCellBounds(0, 49);
    EXPECT_EQ(renderer.calls, 0);
    list.setFixedCellHeight(12);
    list.getPreferredSize();
    EXPECT_EQ(renderer.calls, 50) << "the width only";
    renderer.calls = 0;
    list.setFixedCellWidth(30);
    list.setSelectedIndex(4);
    list.getPreferredSize();
    EXPECT_EQ(renderer.calls, 0) << "both sizes fixed: nothing to measure";
    // A property of another name marks nothing.
    list.setFixedCellWidth(-1);
    // Measures the widths again and clears the flag left by the change above; the counter is reset
    // afterwards so that the next check starts from a settled state.
    list.getPreferredSize();
    renderer.calls = 0;
    list.setName("other");
    list.setToolTipText("tip");
    EXPECT_EQ(look(list).getUpdateLayoutStateNeeded(), 0);
    list.getPreferredSize();
    EXPECT_EQ(renderer.calls, 0);
    // The listed reasons, each marked by its own change.
    list.setSelectedIndex(7);
    list.setFont(Ref<ui::Font>::adopt(new ui::Font("SansSerif", 0, 15)).get());
    // Nothing has been queried since the selection and font changes, so the flags add up: the
    // state must hold exactly three, one for each change.
    shown.model->fireContentsChanged(0, 0);
    EXPECT_EQ(look(list).getUpdateLayoutStateNeeded(),
              ui::BasicListUi::UPDATE_SELECTION | ui::BasicListUi::UPDATE_FONT | ui::BasicListUi::UPDATE_MODEL_CONTENTS);
    list.getPreferredSize();
    EXPECT_EQ(renderer.calls, 50) << "the fixed height stays: the widths only";
    EXPECT_EQ(look(list).getUpdateLayoutStateNeeded(), 0);
}

// This list is in no tree, so queries do not measure and answer from the initial rows: 2 * 10 =
// 20. A fixed height of 7 would put row 2 at 14, but the old answer stays and the flag remains
// set.
TEST(BasicListUiTest, UndisplayedListsAnswerFromTheCache)
{
    const auto list = Ref<ui::List>::adopt(new ui::List(texts(3).get()));
    EXPECT_EQ(at(list->indexToLocation(2)), "0,20") << "10-unit cells until measured";
    list->setFixedCellHeight(7);
    EXPECT_EQ(at(list->indexToLocation(2)), "0,20");
    EXPECT_NE(look(*list).getUpdateLayoutStateNeeded(), 0);
}

TEST(BasicListUiTest, ReleaseSelectsTheRowUnderThePointer)
{
    Shown shown(6, {ui::Dimension(30, 10)});
    ui::List& list = *shown.list;
    list.setSelectionMode(ui::LIST_SELECTION_MODE_MULTIPLE_INTERVAL);
    list.setSelectionInterval(0, 2);
    // Six rows of 10 end at 60, so a release at 65 hits no row and must leave the selection alone.
    release(list, 5, 65);
    EXPECT_EQ(list.getSelectedIndices(), (std::vector<uint32_t>{0, 1, 2})) << "below the last row";
    // y 45 is in row 4 and the far x is ignored. The row replaces the earlier interval even though
    // the mode allows several.
    release(list, 500, 45);
    EXPECT_EQ(list.getSelectedIndices(), std::vector<uint32_t>{4});
}

TEST(BasicListUiTest, ModelReplacedLaterIsStillFollowed)
{
    Shown shown(2, {ui::Dimension(30, 10)});
    ui::List& list = *shown.list;
    EXPECT_EQ(list.getPreferredSize().height, 20);
    const auto other = texts(1);
    list.setModel(other.get());
    // Settles the look on the new model, so the 20 checked next has to come from the item added
    // after this query.
    EXPECT_EQ(list.getPreferredSize().height, 10);
    other->addElement(text("more").get());
    EXPECT_EQ(list.getPreferredSize().height, 20) << "the look listens to the new model";
    shown.model->addElement(text("old").get());
    // The query above cleared the state. A look still attached to the old model would have been
    // flagged again by the item added there.
    EXPECT_EQ(look(list).getUpdateLayoutStateNeeded(), 0) << "and no longer to the old one";
}

TEST(DefaultListCellRendererTest, ColoursFollowTheSelection)
{
    test::TreeHarness tree;
    const auto list = Ref<ui::List>::adopt(new ui::List());
    tree.add(list.get());
    list->setForegroundColor(ui::Color(0.1f, 0.2f, 0.3f, 1.0f));
    list->setBackgroundColor(ui::Color(0.9f, 0.8f, 0.7f, 1.0f));
    auto renderer = Ref<ui::DefaultListCellRenderer>::adopt(new ui::DefaultListCellRenderer());
    EXPECT_EQ(renderer->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_CENTER);
    const auto item = text("abc");
    for (bool selected : {true, false}) {
        // Each call returns a label the caller owns, hence the adopt. Index 7 is passed although
        // the list has no items, and the label's text comes from the item alone.
        const auto cell = Ref<ui::Component>::adopt(renderer->getListCellRendererComponent(list.get(), item.get(), 7, selected, true));
        auto* label = dynamic_cast<ui::Label*>(cell.get());
        ASSERT_NE(label, nullptr);
        EXPECT_STREQ(label->getText(), "abc");
        EXPECT_EQ(label->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_CENTER);
        // Three characters of 7 give the width 21, and one line gives the height 14.
        EXPECT_EQ(label->getSize(), ui::Dimension(21, 14)) << "its own preferred size, measured with the list's graphics";
        EXPECT_EQ(label->getFont(), list->getFont());
        EXPECT_TRUE(label->getForegroundColor() ==
                    (selected ? list->getSelectionForeground() : list->getForegroundColor()));
        EXPECT_TRUE(label->getBackgroundColor() ==
                    (selected ? list->getSelectionBackground() : list->getBackgroundColor()));
    }
    renderer->setHorizontalAlignment(ui::ALIGN_HORIZONTAL_RIGHT);
    // The alignment set on the renderer carries over to labels it makes from then on, and a null
    // item becomes an empty text.
    const auto cell = Ref<ui::Component>::adopt(renderer->getListCellRendererComponent(list.get(), nullptr, 0, false, false));
    EXPECT_EQ(dynamic_cast<ui::Label*>(cell.get())->getHorizontalAlignment(), ui::ALIGN_HORIZONTAL_RIGHT);
    EXPECT_STREQ(dynamic_cast<ui::Label*>(cell.get())->getText(), "");
}

// --- painting and visibility ---

// The fills of the cells' backgrounds, as "y height" in panel coordinates.
std::vector<std::string> cellFills(const test::RecordingGraphics& g, int width)
{
    std::vector<std::string> fills;
    for (const test::DrawCommand& c : g.commands) {
        // Cells are told apart from other fills by width alone, so the cell width must differ from
        // that of other filled shapes, such as the list itself.
        if (c.op == "fillRect" && c.shape.getWidth() == width) {
            fills.push_back(std::to_string(c.shape.getY()) + " " + std::to_string(c.shape.getHeight()));
        }
    }
    return fills;
}

TEST(BasicListUiTest, PaintsOnlyTheRowsInView)
{
    // A list of 100000 rows of 10 inside a 40-high parent, scrolled to row 500 and a half.
    test::TreeHarness tree;
    auto* parent = new ui::Container();
    tree.add(parent);
    // Gives up the reference from new. The tree must already hold the parent at this point, since
    // it is still used below.
    util::release(parent);
    parent->setBounds(0, 0, 100, 40);
    const auto model = texts(100000);
    const auto list = Ref<ui::List>::adopt(new ui::List(model.get()));
    const auto renderer = Ref<SizedRenderer>::adopt(new SizedRenderer({ui::Dimension(60, 10)}));
    list->setCellRenderer(renderer.get());
    list->setFixedCellHeight(10);
    list->setFixedCellWidth(60);
    list->setOpaque(false);
    parent->add(list.get());
    // Row 500 starts at 5000 in the list, so this offset puts it at -5. The 40-high parent then
    // shows the list's range 5005 to 5045, which touches rows 500 to 504.
    list->setBounds(0, -5005, 100, 1000000);
    list->setSelectionMode(ui::LIST_SELECTION_MODE_MULTIPLE_INTERVAL);
    list->setSelectionInterval(501, 502);
    list->setSelectionInterval(501, 502);
    // Clears all the records together, so that they describe just the paint that follows.
    renderer->calls = 0;
    renderer->indices.clear();
    renderer->selected.clear();
    renderer->focused.clear();
    test::RecordingGraphics& g = tree.paint();
    EXPECT_EQ(renderer->indices, (std::vector<uint32_t>{500, 501, 502, 503, 504}));
    EXPECT_EQ(renderer->selected, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(renderer->focused, (std::vector<bool>{false, false, true, false, false})) << "the lead has the focus";
    EXPECT_EQ(cellFills(g, 60), (std::vector<std::string>{"-5 10", "5 10", "15 10", "25 10", "35 10"}));
    for (const test::DrawCommand& c : g.commands) {
        if (c.op == "fillRect" && c.shape.getWidth() == 60) {
            // The first fill starts at -5 and the last ends at 45, so the clip is what keeps the
            // cells inside the parent's 0 to 40.
            EXPECT_TRUE(c.clipEnabled);
            EXPECT_GE(c.clip.getY(), 0);
            EXPECT_LE(c.clip.getY() + c.clip.getHeight(), 40);
        }
    }
    EXPECT_EQ(list->getFirstVisibleIndex(), 500u);
    EXPECT_EQ(list->getLastVisibleIndex(), 504u);
    // Scrolled past the last row: no cell shows.
    list->setBounds(0, -1000001, 100, 1000000 + 50);
    EXPECT_EQ(list->getFirstVisibleIndex(), NONE);
    EXPECT_EQ(list->getLastVisibleIndex(), NONE);
}

TEST(ListTest, EnsureIndexIsVisibleScrollsTheCellToTheTop)
{
    test::TreeHarness tree;
    const auto viewport = Ref<ui::Viewport>::adopt(new ui::Viewport());
    tree.add(viewport.get());
    viewport->setBounds(0, 0, 100, 50);
    const auto list = Ref<ui::List>::adopt(new ui::List(texts(1000).get()));
    list->setFixedCellHeight(16);
    viewport->setView(list.get());
    // Runs the layout by hand so that the view is laid out before the scrolling below depends on
    // it.
    viewport->getLayout()->layoutContainer(*viewport);
    list->ensureIndexIsVisible(300);
    EXPECT_EQ(viewport->getViewPosition().getY(), 300 * 16);
    EXPECT_EQ(list->getFirstVisibleIndex(), 300u);
    // The 50-high view shows 4800 to 4850. Row 303 starts at 4848, so the two pixels of it in view
    // make it the last visible row.
    EXPECT_EQ(list->getLastVisibleIndex(), 303u);
    // Passing true also scrolls to the selected row, here to 700 * 16 = 11200.
    list->setSelectedValue(list->getModel()->getElementAt(700), true);
    EXPECT_EQ(viewport->getViewPosition().getY(), 700 * 16);
    EXPECT_EQ(list->getSelectedIndex(), 700u);
}

TEST(BasicListUiTest, HostileRenderersAndModels)
{
    // Declared first so that it captures the whole test; the final check expects that none of
    // these cases logs anything.
    LogCapture capture;
    Shown shown(20, {ui::Dimension(30, 10)});
    ui::List& list = *shown.list;
    list.setBounds(0, 0, 100, 100);
    SizedRenderer& renderer = *shown.renderer;
    // A renderer without components: nothing painted, nothing measured.
    renderer.answerNull = true;
    list.setFixedCellHeight(-1);
    // With no cell to measure, the width stays at -1 and the heights add up to 0.
    EXPECT_EQ(list.getPreferredSize(), ui::Dimension(-1, 0));
    EXPECT_TRUE(cellFills(shown.tree.paint(), 30).empty());
    renderer.answerNull = false;
    list.setFixedCellHeight(10);
    // A renderer that empties the model while the list paints.
    renderer.hook = [&](ui::List&, uint32_t) { shown.model->removeAllElements(); };
    // The first renderer call empties the model, so the paint has to cope with rows that vanish
    // under it.
    shown.tree.paint();
    EXPECT_EQ(shown.model->getSize(), 0u);
    // A renderer that replaces the model and the renderer while the list measures.
    shown.model->addElement(text("a").get());
    shown.model->addElement(text("b").get());
    // Back to measured heights: the next size query then calls the renderer, and with it the hook.
    list.setFixedCellHeight(-1);
    renderer.hook = [&](ui::List& l, uint32_t) {
        l.setModel(texts(1).get());
        l.setCellRenderer(nullptr);
    };
    list.getPreferredSize();
    shown.tree.paint();
    EXPECT_EQ(list.getCellRenderer(), nullptr);
    EXPECT_TRUE(cellFills(shown.tree.paint(), 30).empty());
    // Without a renderer the list measures as empty cells.
    EXPECT_EQ(list.getPreferredSize().height, 0);
    // A selection listener that empties the model.
    list.setModel(texts(5).get());
    class Clearer : public ui::ListSelectionListener {
    public:
        // Swaps the list's data from inside the notification, so the list is already empty when
        // the setSelectedIndex call that triggered it returns.
        void valueChanged(ui::ListSelectionEvent&) override { list->setListData({}); }
        ui::List* list = nullptr;
    } clearer;
    // Must be set before the listener is added, because the next selection change dereferences it.
    clearer.list = &list;
    list.addListSelectionListener(&clearer);
    list.setSelectedIndex(3);
    EXPECT_EQ(list.getModel()->getSize(), 0u);
    EXPECT_EQ(list.getSelectedValue(), nullptr);
    EXPECT_TRUE(list.getSelectedIndices().empty());
    // The listener is a local declared after the list and is destroyed first, so it is taken off
    // before its lifetime ends.
    list.removeListSelectionListener(&clearer);
    // Indices out of range.
    EXPECT_EQ(list.getCellBounds(NONE, 7).y, -1);
    list.ensureIndexIsVisible(NONE);
    list.setVisibleRowCount(-3);
    shown.tree.paint();
    EXPECT_TRUE(capture.take().empty());
}

} // namespace
