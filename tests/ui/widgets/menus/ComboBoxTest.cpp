// The combo box and its model without drawing: the events that model edits and selections send,
// in order, and the box's answers after each.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include <algorithm>

#include "ui/core/ActionEvent.h"
#include "ui/core/ActionListener.h"
#include "ui/core/PropertyChangeEvent.h"
#include "ui/core/PropertyChangeListener.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/String.h"
#include "ui/widgets/buttons/Label.h"
#include "ui/widgets/buttons/ItemEvent.h"
#include "ui/widgets/buttons/ItemListener.h"
#include "ui/widgets/lists/DefaultListCellRenderer.h"
#include "ui/widgets/lists/ListDataEvent.h"
#include "ui/widgets/menus/ComboBox.h"
#include "ui/widgets/menus/ComboBoxModel.h"
#include "ui/widgets/menus/KeySelectionManager.h"
#include "util/Ref.h"
#include "util/services.h"

namespace {

using testsupport::LogCapture;

// Adopt takes over the reference that new gave, so the returned Ref is the sole holder. The
// reference counts checked further down depend on this: an item no longer held by a model must
// read 1.
util::Ref<ui::String> text(const char* value) { return util::Ref<ui::String>::adopt(new ui::String(value)); }

// A null item becomes the text "null", so that an empty selection can stand in the expected
// strings beside item names.
std::string name(ui::Object* item) { return item != nullptr ? item->toString() : std::string("null"); }

// Writes every model, item and action event into one log, in the order they arrive.
class Recorder : public ui::ListDataListener, public ui::ItemListener, public ui::ActionListener {
public:
    void contentsChanged(ui::ListDataEvent& e) override { data("changed", e); }
    void intervalAdded(ui::ListDataEvent& e) override { data("added", e); }
    void intervalRemoved(ui::ListDataEvent& e) override { data("removed", e); }
    void itemStateChanged(ui::ItemEvent& e) override
    {
        // An item or action event must name the box as its source, so box has to be set before the
        // recorder is added to it. A recorder that listens to a bare model can leave it null,
        // because the list data methods do not look at it.
        EXPECT_EQ(e.getSource(), static_cast<ui::Object*>(box));
        // Every state change other than SELECTED is written as "deselected".
        lines.push_back(std::string(e.getStateChange() == ui::ITEM_EVENT_TYPE_SELECTED ? "selected " : "deselected ") +
                        name(e.getItem()));
        // The hook runs after the line is written. If it changes the box, the events it causes
        // stand below the event that caused them.
        if (onItem) {
            onItem(e);
        }
    }
    void actionPerformed(ui::ActionEvent& e) override
    {
        EXPECT_EQ(e.getSource(), static_cast<ui::Object*>(box));
        // The quotes keep an empty command visible: without one the line reads action ''.
        lines.push_back(std::string("action '") + e.getActionCommand() + "'");
    }

    // Hands out the lines so far and leaves the log empty by the swap, so the next call returns
    // just what came in between. Tests also use it to throw away the events of their preparation.
    std::vector<std::string> take()
    {
        std::vector<std::string> result;
        result.swap(lines);
        return result;
    }

    // Not owned; compared with the source of item and action events.
    ui::ComboBox* box = nullptr;
    // Optional reaction to an item event, for tests that change the box from inside a listener.
    // Empty unless a test sets it.
    std::function<void(ui::ItemEvent&)> onItem;
    std::vector<std::string> lines;

private:
    // Writes the kind and both ends of the interval: the removal of the single row 2 becomes
    // "removed 2 2".
    void data(const char* kind, ui::ListDataEvent& e)
    {
        lines.push_back(std::string(kind) + " " + std::to_string(e.getIndex0()) + " " + std::to_string(e.getIndex1()));
    }
};

// A box of three items A, B, C with a recorder on its model and on the box. The box hears
// the model first, so the recorder logs a change of the model after what the box made of it.
struct Fixture {
    // The items go in before the recorder is added anywhere, so their "added" events are not
    // logged and a test starts with an empty log.
    Fixture()
    {
        box->addItem(a.get());
        box->addItem(b.get());
        box->addItem(c.get());
        recorder.box = box.get();
        box->getModel()->addListDataListener(&recorder);
        box->addItemListener(&recorder);
        box->addActionListener(&recorder);
    }
    // The constructor leaves d out of the box: tests use it as the item that the model does not
    // hold.
    util::Ref<ui::String> a = text("A"), b = text("B"), c = text("C"), d = text("D");
    util::Ref<ui::ComboBox> box = util::Ref<ui::ComboBox>::adopt(new ui::ComboBox());
    Recorder recorder;
};

// Adding items selects nothing, not even the first of them: the index stays invalid and the item
// null until a selection is made.
TEST(ComboBoxTest, ANewBoxWithItemsHasNoSelection)
{
    Fixture f;
    EXPECT_EQ(f.box->getItemCount(), 3u);
    EXPECT_EQ(f.box->getSelectedIndex(), util::INVALID_INDEX);
    EXPECT_EQ(f.box->getSelectedItem(), nullptr);
    EXPECT_EQ(f.box->getSelectedObjectCount(), 0);
    EXPECT_TRUE(f.recorder.lines.empty());
}

// Each step runs on the box left by the steps before it.
struct Step {
    const char* what;
    std::function<void(Fixture&)> run;
    // Exactly what the recorder must have logged during run; an empty list demands silence.
    std::vector<std::string> events;
    const char* selected; // the selected item's text, or "null"
    uint32_t index;
    uint32_t count;
};

// The steps share one fixture, so adding or moving one changes what the later ones must expect.
// Example: D inserted at 0 gives D, A, B, C and moves the selected A from 0 to 1 without a
// selection event; B is then chosen at 2 and removed, leaving D, A, C. That removal sends no
// "deselected B". The box still remembers B and reports it with the next change.
TEST(ComboBoxTest, OperationsSendTheirEventsInOrder)
{
    Fixture f;
    const uint32_t NONE = util::INVALID_INDEX;
    // Two rows rest on the model answering index 0 for an item it does not hold: clearing the
    // selection sends "changed 0 0", and selecting the absent D ends with A, the item at 0,
    // selected. On an empty model the same call has no item to fall back on and does nothing.
    const std::vector<Step> steps = {
        {"select index 1", [](Fixture& x) { x.box->setSelectedIndex(1); },
         {"selected B", "action ''", "changed 1 1"}, "B", 1, 3},
        {"select index 2", [](Fixture& x) { x.box->setSelectedIndex(2); },
         {"deselected B", "selected C", "action ''", "changed 2 2"}, "C", 2, 3},
        {"select the selected item again", [](Fixture& x) { x.box->setSelectedItem(x.c.get()); }, {}, "C", 2, 3},
        {"clear with the invalid index", [](Fixture& x) { x.box->setSelectedIndex(util::INVALID_INDEX); },
         {"deselected C", "action ''", "changed 0 0"}, "null", NONE, 3},
        {"select an item the model does not hold", [](Fixture& x) { x.box->setSelectedItem(x.d.get()); },
         {"selected A", "action ''", "changed 0 0"}, "A", 0, 3},
        {"insert before the selection", [](Fixture& x) { x.box->insertItemAt(x.d.get(), 0); }, {"added 0 0"}, "A", 1,
         4},
        {"the command travels with the action",
         [](Fixture& x) {
             // The command stays on the box, which is why the later steps expect 'pick' as well.
             x.box->setActionCommand("pick");
             x.box->setSelectedItem(x.b.get());
         },
         {"deselected A", "selected B", "action 'pick'", "changed 2 2"}, "B", 2, 4},
        {"remove the selected item", [](Fixture& x) { x.box->removeItem(x.b.get()); }, {"removed 2 2"}, "null", NONE,
         3},
        {"the next change reports the removed item as deselected",
         [](Fixture& x) { x.box->setSelectedIndex(2); },
         {"deselected B", "selected C", "action 'pick'", "changed 2 2"}, "C", 2, 3},
        {"index out of range changes nothing", [](Fixture& x) { x.box->setSelectedIndex(3); }, {}, "C", 2, 3},
        {"remove at an index out of range", [](Fixture& x) { x.box->removeItemAt(7); }, {}, "C", 2, 3},
        {"insert beyond the end", [](Fixture& x) { x.box->insertItemAt(x.b.get(), 9); }, {}, "C", 2, 3},
        {"remove everything, highest index first", [](Fixture& x) { x.box->removeAllItems(); },
         {"removed 2 2", "removed 1 1", "removed 0 0"}, "null", NONE, 0},
        {"select an item in an empty model", [](Fixture& x) { x.box->setSelectedItem(x.a.get()); }, {}, "null", NONE,
         0},
        {"add to the empty model", [](Fixture& x) { x.box->addItem(x.a.get()); }, {"added 0 0"}, "null", NONE, 1},
        {"the reminder of the removed item goes", [](Fixture& x) { x.box->setSelectedIndex(0); },
         {"deselected C", "selected A", "action 'pick'", "changed 0 0"}, "A", 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run(f);
        // Taking the lines also empties the log for the next step.
        EXPECT_EQ(f.recorder.take(), step.events);
        EXPECT_EQ(name(f.box->getSelectedItem()), step.selected);
        EXPECT_EQ(f.box->getSelectedIndex(), step.index);
        EXPECT_EQ(f.box->getItemCount(), step.count);
        // The two getters must agree after every step, and the count is 1 or 0 as there is a
        // selected item or not.
        EXPECT_EQ(f.box->getSelectedObject(), f.box->getSelectedItem());
        EXPECT_EQ(f.box->getSelectedObjectCount(), f.box->getSelectedItem() != nullptr ? 1 : 0);
    }
}

// Four bad calls on a box of three items give one log entry apiece: selecting 5, removing at 3,
// inserting at 4 and removing an item that is not held. Neither the items nor the listeners notice
// them.
TEST(ComboBoxTest, BadIndexesAreLogged)
{
    Fixture f;
    LogCapture log;
    f.box->setSelectedIndex(5);
    f.box->removeItemAt(3);
    f.box->insertItemAt(f.d.get(), 4);
    f.box->removeItem(f.d.get());
    EXPECT_EQ(log.take().size(), 4u);
    EXPECT_EQ(f.box->getItemCount(), 3u);
    // Index 3 is one past the last item and answers null. The log was already read, so this call
    // does not count towards the four entries.
    EXPECT_EQ(f.box->getItemAt(3), nullptr);
    EXPECT_TRUE(f.recorder.lines.empty());
}

TEST(ComboBoxTest, ModelChangedDuringASelectionEvent)
{
    Fixture f;
    // The first listener moves the selection on as soon as B is selected; a second listener
    // must then hear B go before C comes, and never B selected after C.
    f.recorder.onItem = [&f](ui::ItemEvent& e) {
        // Selecting B leads to C from inside the event, and selecting C empties the model, again
        // from inside the event. The conditions name the item, so each reaction fires for its own
        // event and the nesting ends.
        if (e.getStateChange() == ui::ITEM_EVENT_TYPE_SELECTED && e.getItem() == f.b.get()) {
            f.box->setSelectedItem(f.c.get());
        }
        if (e.getStateChange() == ui::ITEM_EVENT_TYPE_SELECTED && e.getItem() == f.c.get()) {
            f.box->removeAllItems();
        }
    };
    Recorder second;
    second.box = f.box.get();
    // Added after the fixture's recorder, so it is told later about the same event, when the first
    // listener has already changed the selection.
    f.box->addItemListener(&second);
    f.box->setSelectedIndex(1);
    // The event for B has to reach this listener before the events of the nested change. Were the
    // nested ones sent straight through, the list would begin with "deselected B". Emptying the
    // model adds no "deselected C" here.
    EXPECT_EQ(second.take(), (std::vector<std::string>{"selected B", "deselected B", "selected C"}));
    EXPECT_EQ(f.box->getItemCount(), 0u);
    EXPECT_EQ(f.box->getSelectedItem(), nullptr);
    // The next comparison reports the dropped item.
    f.recorder.onItem = nullptr;
    // The temporary Ref is gone at the end of this statement; from then on the box's own reference
    // keeps the new model.
    f.box->setModel(util::Ref<ui::ComboBoxModel>::adopt(new ui::ComboBoxModel()).get());
    EXPECT_EQ(second.take(), (std::vector<std::string>{"deselected C"}));
}

TEST(ComboBoxTest, SettingAModelReportsItsSelection)
{
    Fixture f;
    f.box->setSelectedIndex(0);
    f.recorder.take();
    const auto model = util::Ref<ui::ComboBoxModel>::adopt(new ui::ComboBoxModel());
    model->addElement(f.d.get());
    // Selected before the box knows the model, so the box has to pick up a selection it got no
    // event for.
    model->setSelectedItem(f.d.get());

    struct Names : ui::PropertyChangeListener {
        void propertyChange(ui::PropertyChangeEvent& e) override { names.push_back(e.getPropertyName()); }
        std::vector<std::string> names;
    } properties;
    f.box->addPropertyChangeListener(&properties);
    // Keeps the old model alive after the box lets it go, so that it can still be changed below.
    const util::Ref<ui::ComboBoxModel> old(f.box->getModel());
    f.box->setModel(model.get());
    EXPECT_EQ(f.recorder.take(), (std::vector<std::string>{"deselected A", "selected D"})) << "no action event";
    EXPECT_EQ(properties.names, (std::vector<std::string>{"model"}));
    EXPECT_EQ(f.box->getSelectedIndex(), 0u);
    // The old model no longer reaches the box.
    old->setSelectedItem(f.b.get());
    // The recorder was added to the old model directly and still hears it: B is at 1. The missing
    // item events show that the box no longer listens.
    EXPECT_EQ(f.recorder.take(), (std::vector<std::string>{"changed 1 1"}));
    EXPECT_EQ(f.box->getSelectedItem(), f.d.get());

    // Without a model the box answers like an empty one, after reporting the lost selection.
    f.box->setModel(nullptr);
    EXPECT_EQ(f.recorder.take(), (std::vector<std::string>{"deselected D"}));
    EXPECT_EQ(f.box->getItemCount(), 0u);
    EXPECT_EQ(f.box->getSelectedIndex(), util::INVALID_INDEX);
    // With no model to work on, adding, selecting and key selection do nothing. The recorder still
    // listens to the box, so a selection made here would show up in the log.
    f.box->addItem(f.a.get());
    f.box->setSelectedIndex(0);
    EXPECT_FALSE(f.box->selectWithKeyChar('a'));
    EXPECT_TRUE(f.recorder.lines.empty());
}

TEST(ComboBoxTest, KeySelection)
{
    Fixture f;
    EXPECT_FALSE(f.box->selectWithKeyChar('b')) << "no manager";
    struct FirstLetter : ui::KeySelectionManager {
        // Answers the first item whose text starts with the key, case included: 'C' gives 2 and
        // 'x' the invalid index. '!' answers 99 on purpose, an index that three items cannot have.
        uint32_t selectionForKey(int32_t key, ui::ComboBoxModel* model) override
        {
            keys.push_back(key);
            for (uint32_t i = 0; i < model->getSize(); ++i) {
                if (model->getElementAt(i)->toString()[0] == char(key)) {
                    return i;
                }
            }
            return key == '!' ? 99 : util::INVALID_INDEX;
        }
        std::vector<int32_t> keys;
    };
    const auto manager = util::Ref<FirstLetter>::adopt(new FirstLetter());
    f.box->setKeySelectionManager(manager.get());
    EXPECT_TRUE(f.box->selectWithKeyChar('C'));
    EXPECT_EQ(f.box->getSelectedItem(), f.c.get());
    // A choice by key sends the same events as setSelectedIndex(2) would.
    EXPECT_EQ(f.recorder.take(), (std::vector<std::string>{"selected C", "action ''", "changed 2 2"}));
    EXPECT_FALSE(f.box->selectWithKeyChar('x'));
    // Capture starts after the 'x' key, so the one entry belongs to the index 99.
    LogCapture log;
    EXPECT_FALSE(f.box->selectWithKeyChar('!')) << "an index beyond the model";
    EXPECT_EQ(log.take().size(), 1u);
    EXPECT_EQ(f.box->getSelectedItem(), f.c.get());
    EXPECT_TRUE(f.recorder.lines.empty());
}

// What the box held and what replaced it are let go once each: after the box has gone, every
// part is held by the test alone (a part released twice is a use after free under ASan).
TEST(ComboBoxTest, ReplacedPartsAndTheLastPartsAreLetGoOnce)
{
    struct NoKeys : ui::KeySelectionManager {
        uint32_t selectionForKey(int32_t, ui::ComboBoxModel*) override { return util::INVALID_INDEX; }
    };
    const auto model = util::Ref<ui::ComboBoxModel>::adopt(new ui::ComboBoxModel());
    const auto renderer = util::Ref<ui::ListCellRenderer>::adopt(new ui::DefaultListCellRenderer());
    const auto manager = util::Ref<ui::KeySelectionManager>::adopt(new NoKeys());
    const auto prototype = text("prototype");
    const auto item = text("item");
    model->addElement(item.get());
    model->setSelectedItem(item.get());
    // Declared outside the block so that these references outlive the box and the counts can be
    // read after it.
    util::Ref<ui::ComboBoxModel> firstModel;
    util::Ref<ui::ListCellRenderer> firstRenderer;
    {
        const auto box = util::Ref<ui::ComboBox>::adopt(new ui::ComboBox());
        // The reset takes a reference of its own, next to the one the box holds; after the
        // replacement the count falls to 1.
        firstModel.reset(box->getModel());
        firstRenderer.reset(box->getRenderer());
        // The second round sets the parts that are already set. Doing so must leave the counts as
        // they were: a setter that lost or gained a reference here would show in the checks after
        // the block.
        for (int round = 0; round < 2; ++round) {
            box->setModel(model.get());
            box->setRenderer(renderer.get());
            box->setKeySelectionManager(manager.get());
            box->setPrototypeDisplayValue(prototype.get());
        }
        EXPECT_EQ(firstModel->getRefCount(), 1) << "the box's first model, replaced";
        EXPECT_EQ(firstRenderer->getRefCount(), 2) << "the first renderer, replaced: ours and the look's, which made it";
        EXPECT_EQ(box->getSelectedItem(), item.get());
    }
    // The element type is spelled out because the pointers have different types. The first
    // renderer comes down from 2 to 1 now that the look has gone with the box.
    for (const ui::Object* part : std::initializer_list<const ui::Object*>{
             model.get(), renderer.get(), manager.get(), prototype.get(), firstModel.get(), firstRenderer.get()}) {
        EXPECT_EQ(part->getRefCount(), 1) << part->toString();
    }
    EXPECT_EQ(item->getRefCount(), 2) << "ours and the model's: the box's reminder of the selection is gone";
}

TEST(ComboBoxModelTest, TheModelReleasesItsItemsAndTellsItsListeners)
{
    auto item = text("A");
    Recorder recorder;
    {
        const auto model = util::Ref<ui::ComboBoxModel>::adopt(new ui::ComboBoxModel());
        model->addElement(item.get());
        // The same item twice: getIndexOf must answer the first place, and removing one copy must
        // leave the other.
        model->addElement(item.get());
        model->addListDataListener(&recorder);
        EXPECT_EQ(model->getIndexOf(item.get()), 0u);
        // The answer 0 does not tell an absent item from one at the front, so a caller has to
        // check for itself.
        EXPECT_EQ(model->getIndexOf(nullptr), 0u) << "not held answers 0";
        model->setSelectedItem(item.get());
        model->removeElementAt(0);
        // The selection is cleared although the second copy of the same item is still in the
        // model.
        EXPECT_EQ(model->getSelectedItem(), nullptr) << "removing the selected item clears the selection";
        EXPECT_EQ(model->getSize(), 1u);
    }
    // The last "removed 0 0" comes from the model's destruction at the end of the block, which
    // still tells its listeners. The recorder therefore has to be declared before the model.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"changed 0 0", "removed 0 0", "removed 0 0"}));
    EXPECT_EQ(item->getRefCount(), 1);
}

TEST(ComboBoxModelTest, ListenersThatAddWhileEverythingIsRemoved)
{
    auto item = text("A");
    const auto model = util::Ref<ui::ComboBoxModel>::adopt(new ui::ComboBoxModel());
    struct Refill : ui::ListDataListener {
        void contentsChanged(ui::ListDataEvent&) override {}
        void intervalAdded(ui::ListDataEvent&) override {}
        // Puts an item back for every one taken out. The empty intervalAdded keeps the addition
        // from setting off more.
        void intervalRemoved(ui::ListDataEvent&) override { model->addElement(item); }
        ui::ComboBoxModel* model;
        ui::Object* item;
    } refill;
    refill.model = model.get();
    refill.item = item.get();
    model->addElement(item.get());
    model->addElement(item.get());
    model->addListDataListener(&refill);
    model->removeAllElements();
    // Two items mean two removals, and each is followed by one addition, so the size ends at 2. A
    // loop that ran until the model was empty would not finish.
    EXPECT_EQ(model->getSize(), 2u) << "as many removals as items, not without end";
}

} // namespace

namespace {

// The box's size from its display size, its insets (here 2 on every side), a gap of 3 around
// the value and the 8-wide arrow.
TEST(ComboBoxUiTest, SizesFromTheDisplaySize)
{
    const auto box = util::Ref<ui::ComboBox>::adopt(new ui::ComboBox());
    box->setBorder(util::Ref<ui::EmptyBorder>::adopt(new ui::EmptyBorder(2, 2, 2, 2)).get());
    // The expected size for a value: 4 for both insets, 6 for both gaps, and in width 8 for the
    // arrow. A label of 40 x 16 gives 58 x 26; one only 5 high gives a height of 18, because the
    // arrow's 8 is the least.
    const auto sizeOf = [&box](const char* value) {
        const auto label = util::Ref<ui::Label>::adopt(new ui::Label(value));
        // The label must measure with the box's font, or the two sizes could not be compared.
        label->setFont(box->getFont());
        const ui::Dimension d = label->getPreferredSize();
        return ui::Dimension(4 + 6 + d.width + 8, 4 + 6 + std::max(8.0, d.height));
    };
    EXPECT_EQ(box->getPreferredSize(), sizeOf("MMMMMMMM")) << "an empty model";
    // The box may grow in width but not in height.
    EXPECT_EQ(box->getMaximumSize(), ui::Dimension(1000000.0, sizeOf("MMMMMMMM").height));

    box->addItem(text("i").get());
    const ui::Dimension oneNarrowItem = box->getPreferredSize();
    // The eight letters M set the width just while there are no items; one narrow item makes the
    // box narrower.
    EXPECT_LT(oneNarrowItem.width, sizeOf("MMMMMMMM").width) << "measured from the items";
    box->addItem(text("a much wider item than the first").get());
    EXPECT_GT(box->getPreferredSize().width, sizeOf("a much wider item than the first").width)
        << "the widest item, with its mark's room";

    // A prototype is measured without a mark.
    box->setPrototypeDisplayValue(text("WWW").get());
    // The prototype takes the place of the items, even of the wider one added above, and the match
    // is exact because no mark's room is added.
    EXPECT_EQ(box->getPreferredSize(), sizeOf("WWW"));
}

} // namespace
