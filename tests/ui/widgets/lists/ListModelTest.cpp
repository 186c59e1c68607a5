/*
 * Checks the edits of DefaultListModel through the events they send and the items they leave
 * behind. DataLog turns an event into a text line that ends with the model's size at delivery, so
 * the expected strings fix the interval and also that the edit is already done when listeners hear
 * of it. Other tests cover ownership of the items, refused indices, and Editor, a listener that
 * edits the model from inside its callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "ui/core/String.h"
#include "ui/widgets/lists/DefaultListModel.h"
#include "ui/widgets/lists/ListDataEvent.h"
#include "util/Ref.h"
#include "util/services.h"

namespace {

using testsupport::LogCapture;

// Logs each list-data event as "<kind> <index0> <index1> <size seen>".
class DataLog : public ui::ListDataListener {
public:
    void contentsChanged(ui::ListDataEvent& e) override { log("changed", e); }
    void intervalAdded(ui::ListDataEvent& e) override { log("added", e); }
    void intervalRemoved(ui::ListDataEvent& e) override { log("removed", e); }
    std::vector<std::string> lines;
    std::vector<ui::Object*> sources;

private:
    void log(const char* kind, ui::ListDataEvent& e)
    {
        // The size is read from the source during delivery, not taken from the event. "added 0 0
        // 1" therefore means that the first item was already in the model when the listener ran.
        auto* model = static_cast<ui::ListModel*>(e.getSource());
        lines.push_back(std::string(kind) + " " + std::to_string(e.getIndex0()) + " " + std::to_string(e.getIndex1()) +
                        " " + std::to_string(model->getSize()));
        sources.push_back(e.getSource());
    }
};

// Each call makes a new object, so two calls with the same text differ by identity. The indexOf
// check below depends on this.
util::Ref<ui::String> text(const char* value) { return util::Ref<ui::String>::adopt(new ui::String(value)); }

TEST(DefaultListModelTest, EditsFireTheirIntervals)
{
    const auto a = text("A"), b = text("B"), c = text("C");
    const auto model = util::Ref<ui::DefaultListModel>::adopt(new ui::DefaultListModel());
    DataLog log;
    model->addListDataListener(&log);
    model->addElement(a.get());
    model->addElement(b.get());
    model->insertElementAt(c.get(), 1);
    // Index 3 equals the size at this point, so inserting at the end is allowed and acts as an
    // append.
    model->insertElementAt(a.get(), 3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"added 0 0 1", "added 1 1 2", "added 1 1 3", "added 3 3 4"}));
    // A, C, B, A
    EXPECT_EQ(model->getElementAt(1), c.get());
    EXPECT_EQ(model->indexOf(a.get()), 0u);
    EXPECT_EQ(model->lastIndexOf(a.get()), 3u);
    EXPECT_EQ(model->indexOf(text("A").get()), util::INVALID_INDEX) << "identity, not text";
    EXPECT_TRUE(model->contains(b.get()));

    log.lines.clear();
    // Only the first A goes, which turns A, C, B, A into C, B, A. Index 1 is then B, and C, A
    // remain.
    EXPECT_TRUE(model->removeElement(a.get()));
    EXPECT_EQ(model->removeElementAt(1).get(), b.get());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"removed 0 0 3", "removed 1 1 2"}));
    EXPECT_EQ(model->getElementAt(0), c.get());
    EXPECT_EQ(model->getElementAt(1), a.get());
    model->removeAllElements();
    EXPECT_TRUE(model->isEmpty());
    log.lines.clear();
    model->removeAllElements();
    EXPECT_FALSE(model->removeElement(a.get()));
    EXPECT_TRUE(log.lines.empty()) << "an empty model sends nothing";
    // Clearing log.lines leaves log.sources alone, so this covers the events of the whole test.
    for (ui::Object* source : log.sources) {
        EXPECT_EQ(source, model.get());
    }
}

TEST(DefaultListModelTest, RemovingEverythingFiresOneInterval)
{
    const auto a = text("A");
    const auto model = util::Ref<ui::DefaultListModel>::adopt(new ui::DefaultListModel());
    // The same item is added five times: duplicates are kept as separate elements.
    for (int i = 0; i < 5; ++i) {
        model->addElement(a.get());
    }
    DataLog log;
    model->addListDataListener(&log);
    model->removeAllElements();
    // One event spans indices 0 to 4, and the size seen is already 0.
    EXPECT_EQ(log.lines, std::vector<std::string>{"removed 0 4 0"});
}

TEST(DefaultListModelTest, HoldsItsItemsAndRefusesBadIndices)
{
    auto* item = new ui::String("kept");
    LogCapture capture;
    {
        const auto model = util::Ref<ui::DefaultListModel>::adopt(new ui::DefaultListModel());
        model->addElement(item);
        // Gives up the test's own reference. From here the raw pointer is valid only as long as
        // the model, or later the returned Ref, holds the item.
        util::release(item);
        EXPECT_STREQ(model->getElementAt(0)->toString(), "kept") << "the model keeps the item alive";
        EXPECT_EQ(model->getElementAt(1), nullptr);
        EXPECT_EQ(model->getElementAt(util::INVALID_INDEX), nullptr);
        // Reading out of range returns null without a log message, unlike the edits below.
        EXPECT_TRUE(capture.take().empty());

        DataLog log;
        model->addListDataListener(&log);
        // With one element, the valid insert positions are 0 and 1, so 5 is refused.
        model->insertElementAt(item, 5);
        EXPECT_FALSE(model->removeElementAt(1));
        EXPECT_FALSE(model->removeElementAt(util::INVALID_INDEX));
        // One message for each of the three refused edits, with no event and no change in size.
        EXPECT_EQ(capture.take().size(), 3u);
        EXPECT_TRUE(log.lines.empty());
        EXPECT_EQ(model->getSize(), 1u);

        const util::Ref<ui::Object> removed = model->removeElementAt(0);
        EXPECT_STREQ(removed->toString(), "kept") << "the caller receives the model's reference";
    }
}

// A listener that edits the model while its events are delivered.
class Editor : public ui::ListDataListener {
public:
    explicit Editor(ui::DefaultListModel* model) : m_model(model) {}
    void contentsChanged(ui::ListDataEvent&) override {}
    void intervalAdded(ui::ListDataEvent&) override
    {
        // The add sends a nested intervalAdded, so this bound ends the recursion: one outside add
        // grows the model from 1 to 4 elements.
        if (m_model->getSize() < 4) {
            m_model->addElement(m_model->getElementAt(0));
        }
    }
    void intervalRemoved(ui::ListDataEvent&) override
    {
        // removeAllElements sends another intervalRemoved from inside this one. The model is empty
        // by then, which stops the recursion.
        if (!m_model->isEmpty()) {
            m_model->removeAllElements();
        }
    }

private:
    ui::DefaultListModel* m_model;
};

TEST(DefaultListModelTest, ListenersMayEditTheModel)
{
    const auto a = text("A");
    const auto model = util::Ref<ui::DefaultListModel>::adopt(new ui::DefaultListModel());
    Editor editor(model.get());
    DataLog log;
    model->addListDataListener(&editor);
    model->addListDataListener(&log);
    model->addElement(a.get());
    EXPECT_EQ(model->getSize(), 4u);
    // Leaves three elements, so the editor's callback clears the rest before this call returns.
    model->removeElementAt(2);
    EXPECT_TRUE(model->isEmpty());
}

} // namespace
