/*
 * Checks who hears a property change, in what order, and what happens when listeners or the source
 * die or change the list during delivery. Recorders write what they hear into a shared journal,
 * and comparing the whole journal tests missing, extra and misplaced calls at once. The fixture's
 * support belongs to a Widget that is released in TearDown, after the test's local recorders are
 * gone, so there listeners die before the support. The final test reverses that order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "ui/core/Component.h"
#include "ui/core/IndexedPropertyChangeEvent.h"
#include "ui/core/PropertyChangeEvent.h"
#include "ui/core/PropertyChangeListener.h"
#include "ui/core/PropertyChangeSupport.h"

namespace {

using namespace ui;
using Journal = std::vector<std::string>;

// Writes "who:property" for every change it hears, then runs its action once per call.
struct Recorder : PropertyChangeListener {
    // The journal is held by reference and must outlive the recorder.
    Recorder(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void propertyChange(PropertyChangeEvent& event) override
    {
        const char* property = event.getPropertyName();
        // A change may come without a name, and building a string from a null pointer is
        // undefined.
        journal.push_back(name + ":" + (property != nullptr ? property : "(null)"));
        last = &event;
        if (action) {
            // The action may delete this recorder, and its stored function with it. Running a
            // local copy keeps the code being executed alive, and nothing after the call touches a
            // member.
            auto run = action;
            run(event);
        }
    }
    Journal& journal;
    std::string name;
    PropertyChangeEvent* last = nullptr;
    std::function<void(PropertyChangeEvent&)> action;
};

// A component that owns its support, as every component does.
struct Widget : Component {
    Widget() : changes(this) {}
    PropertyChangeSupport changes;
};

struct PropertyChangeSupportTest : testing::Test {
    void TearDown() override { util::release(widget); }
    // This must stay above the changes reference, which is bound through it: members are
    // initialised in the order they are declared.
    Widget* widget = new Widget;
    PropertyChangeSupport& changes = widget->changes;
    Journal journal;
};

TEST_F(PropertyChangeSupportTest, NamedListenersHearTheirNameOnly)
{
    Recorder font(journal, "font"), all(journal, "all");
    changes.addPropertyChangeListener("font", &font);
    changes.addPropertyChangeListener(&all);
    changes.firePropertyChange("font", nullptr, nullptr);
    changes.firePropertyChange("model", nullptr, nullptr);
    changes.firePropertyChange(nullptr, nullptr, nullptr);
    // Listeners are called in the order they were added. A change without a name reaches those
    // registered for all properties and no named one.
    EXPECT_EQ(journal, (Journal{"font:font", "all:font", "all:model", "all:(null)"}));
}

TEST_F(PropertyChangeSupportTest, NamesCompareByteForByte)
{
    Recorder font(journal, "font");
    changes.addPropertyChangeListener("font", &font);
    // Different case, a trailing space and a mere prefix all fail to match.
    changes.firePropertyChange("Font", nullptr, nullptr);
    changes.firePropertyChange("font ", nullptr, nullptr);
    changes.firePropertyChange("fon", nullptr, nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PropertyChangeSupportTest, EventCarriesSourceAndValuesEvenWhenEqual)
{
    Recorder all(journal, "all");
    auto* value = new Object;
    Object* seenSource = nullptr;
    Object* seenOld = nullptr;
    Object* seenNew = nullptr;
    int32_t valueCount = 0;
    all.action = [&](PropertyChangeEvent& event) {
        seenSource = event.getSource();
        seenOld = event.getOldValue();
        seenNew = event.getNewValue();
        // Counted during delivery, when the test holds one reference and the event two, one as old
        // value and one as new.
        valueCount = value->getRefCount();
        EXPECT_EQ(event.getId(), PROPERTY_CHANGE_EVENT);
    };
    changes.addPropertyChangeListener(&all);
    // The same object is old and new value, yet the change is still delivered: the support does
    // not drop changes between equal values.
    changes.firePropertyChange("font", value, value);
    EXPECT_EQ(journal, Journal{"all:font"});
    EXPECT_EQ(seenSource, widget);
    EXPECT_EQ(seenOld, value);
    EXPECT_EQ(seenNew, value);
    EXPECT_EQ(valueCount, 3) << "the event holds both values while it lives";
    // The event has died with the call and given back both of its references.
    EXPECT_EQ(value->getRefCount(), 1);
    util::release(value);
}

TEST_F(PropertyChangeSupportTest, AllAndNamedRegistrationsAddUpButNamedOnesDoNot)
{
    Recorder both(journal, "both"), twice(journal, "twice");
    changes.addPropertyChangeListener(&both);
    changes.addPropertyChangeListener("font", &both);
    changes.addPropertyChangeListener("font", &twice);
    changes.addPropertyChangeListener("font", &twice);
    changes.firePropertyChange("font", nullptr, nullptr);
    // "both" hears the change twice, once for each kind of registration. "twice" has two named
    // registrations for the same property, which are merged into one call.
    EXPECT_EQ(journal, (Journal{"both:font", "both:font", "twice:font"}));
}

TEST_F(PropertyChangeSupportTest, NamedRegistrationsAreCounted)
{
    Recorder font(journal, "font");
    changes.addPropertyChangeListener("font", &font);
    changes.addPropertyChangeListener("font", &font);
    // Two registrations less one leaves one, so the listener is still called, and the next removal
    // ends it.
    changes.removePropertyChangeListener("font", &font);
    changes.firePropertyChange("font", nullptr, nullptr);
    EXPECT_EQ(journal, Journal{"font:font"});
    EXPECT_TRUE(changes.hasListeners("font"));

    changes.removePropertyChangeListener("font", &font);
    changes.firePropertyChange("font", nullptr, nullptr);
    EXPECT_EQ(journal, Journal{"font:font"});
    EXPECT_FALSE(changes.hasListeners("font"));
}

TEST_F(PropertyChangeSupportTest, RemovingUnknownRegistrationsChangesNothing)
{
    Recorder font(journal, "font");
    changes.addPropertyChangeListener("font", &font);
    // Three mismatches follow: another name, the registration for all properties, and a null
    // listener. None may disturb the one that exists.
    changes.removePropertyChangeListener("model", &font);
    changes.removePropertyChangeListener(&font); // registered by name only
    changes.removePropertyChangeListener("font", nullptr);
    changes.firePropertyChange("font", nullptr, nullptr);
    EXPECT_EQ(journal, Journal{"font:font"});
}

TEST_F(PropertyChangeSupportTest, NullNameMeansAllProperties)
{
    Recorder all(journal, "all");
    changes.addPropertyChangeListener(nullptr, &all);
    changes.firePropertyChange("model", nullptr, nullptr);
    changes.removePropertyChangeListener(nullptr, &all);
    changes.firePropertyChange("model", nullptr, nullptr);
    // The second change leaves no trace, so removing with a null name undoes adding with one.
    EXPECT_EQ(journal, Journal{"all:model"});
}

TEST_F(PropertyChangeSupportTest, HasListeners)
{
    Recorder a(journal, "a");
    EXPECT_FALSE(changes.hasListeners(nullptr));
    EXPECT_FALSE(changes.hasListeners("font"));

    changes.addPropertyChangeListener("font", &a);
    EXPECT_TRUE(changes.hasListeners("font"));
    EXPECT_FALSE(changes.hasListeners("model"));
    // A null name asks about listeners for all properties, so the named one does not count.
    EXPECT_FALSE(changes.hasListeners(nullptr));

    changes.removePropertyChangeListener("font", &a);
    changes.addPropertyChangeListener(&a);
    // In the other direction, a listener for all properties counts for any name asked about.
    EXPECT_TRUE(changes.hasListeners("font"));
    EXPECT_TRUE(changes.hasListeners(nullptr));
}

TEST_F(PropertyChangeSupportTest, EventsAfterTheSourceDiedHaveNoSource)
{
    auto* source = new Object;
    PropertyChangeSupport support(source);
    Recorder all(journal, "all");
    // Starts out non-null, so the null found later proves that the listener really ran.
    Object* seen = source;
    all.action = [&](PropertyChangeEvent& event) { seen = event.getSource(); };
    support.addPropertyChangeListener(&all);
    // This is the last reference, so the source is destroyed here. The support does not keep its
    // source alive, and must notice its death.
    util::release(source);
    support.firePropertyChange("font", nullptr, nullptr);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(journal, Journal{"all:font"});
}

TEST_F(PropertyChangeSupportTest, IndexedChangesKeepTheirIndex)
{
    Recorder all(journal, "all");
    std::vector<int32_t> indices;
    all.action = [&](PropertyChangeEvent& event) {
        auto* indexed = dynamic_cast<IndexedPropertyChangeEvent*>(&event);
        // An ordinary change is noted as -1.
        indices.push_back(indexed != nullptr ? indexed->getIndex() : -1);
    };
    changes.addPropertyChangeListener(&all);
    changes.fireIndexedPropertyChange("item", 4, nullptr, nullptr);
    // A ready-made event is passed on as the object it is: the listener can still cast it to the
    // indexed type and read 9.
    changes.firePropertyChange(IndexedPropertyChangeEvent(widget, "item", nullptr, nullptr, 9));
    changes.firePropertyChange(PropertyChangeEvent(widget, "font", nullptr, nullptr));
    EXPECT_EQ(indices, (std::vector<int32_t>{4, 9, -1}));
    EXPECT_EQ(journal, (Journal{"all:item", "all:item", "all:font"}));
}

TEST_F(PropertyChangeSupportTest, DeadNamedListenerIsNeverCalled)
{
    auto* font = new Recorder(journal, "font");
    Recorder all(journal, "all");
    changes.addPropertyChangeListener("font", font);
    changes.addPropertyChangeListener("font", font);
    changes.addPropertyChangeListener(&all);
    // Deleted while registered twice. The support has to drop the registration whatever its count,
    // without being told by a remove call.
    delete font;
    changes.firePropertyChange("font", nullptr, nullptr);
    EXPECT_EQ(journal, Journal{"all:font"});
    changes.removePropertyChangeListener(&all);
    EXPECT_FALSE(changes.hasListeners("font")) << "the dead listener's proxy is gone";
}

TEST_F(PropertyChangeSupportTest, NewListenerAtADeadOnesAddressStartsAfresh)
{
    // Building both recorders in the same storage guarantees equal addresses, which two calls of
    // new would not.
    alignas(Recorder) unsigned char storage[sizeof(Recorder)];
    auto* first = new (storage) Recorder(journal, "first");
    changes.addPropertyChangeListener("font", first);
    changes.addPropertyChangeListener("font", first);
    first->~Recorder();

    auto* second = new (storage) Recorder(journal, "second");
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    changes.addPropertyChangeListener("font", second);
    changes.firePropertyChange("font", nullptr, nullptr);
    // Had the new recorder inherited the dead one's count of two, this single removal would leave
    // it registered and the journal would show a second entry.
    changes.removePropertyChangeListener("font", second);
    changes.firePropertyChange("font", nullptr, nullptr);
    EXPECT_EQ(journal, Journal{"second:font"}) << "one removal undoes the one registration";
    EXPECT_FALSE(changes.hasListeners("font"));
    // Objects built in place need an explicit destructor call. It comes before TearDown, while the
    // support still exists.
    second->~Recorder();
}

TEST_F(PropertyChangeSupportTest, ListenerRemovingItselfByNameDuringDelivery)
{
    Recorder once(journal, "once"), after(journal, "after"), last(journal, "last");
    // Delivery walks the list by position. Removing position 0 moves "after" there, while delivery
    // goes on to position 1, now "last". The second change finds the list settled and reaches
    // both.
    once.action = [&](PropertyChangeEvent&) { changes.removePropertyChangeListener("font", &once); };
    changes.addPropertyChangeListener("font", &once);
    changes.addPropertyChangeListener(&after);
    changes.addPropertyChangeListener(&last);
    changes.firePropertyChange("font", nullptr, nullptr);
    changes.firePropertyChange("font", nullptr, nullptr);
    // The list's re-reading delivery skips the entry that moved into the removed one's place.
    EXPECT_EQ(journal, (Journal{"once:font", "last:font", "after:font", "last:font"}));
}

TEST_F(PropertyChangeSupportTest, ListenerDestroyingItselfDuringDelivery)
{
    auto* doomed = new Recorder(journal, "doomed");
    Recorder all(journal, "all");
    // The lambda holds the pointer by value, and the recorder runs a copy of it, so the deletion
    // does not pull the running function away.
    doomed->action = [doomed](PropertyChangeEvent&) { delete doomed; };
    changes.addPropertyChangeListener("font", doomed);
    changes.addPropertyChangeListener("model", doomed);
    changes.addPropertyChangeListener(&all);
    changes.firePropertyChange("font", nullptr, nullptr);
    changes.firePropertyChange("font", nullptr, nullptr);
    changes.firePropertyChange("model", nullptr, nullptr);
    // Both proxies leave the list at once, so the re-reading delivery skips "all" the first time.
    EXPECT_EQ(journal, (Journal{"doomed:font", "all:font", "all:model"}));
    changes.removePropertyChangeListener(&all);
    // Nothing is left for "model" either: one deletion cleared the registrations under both names.
    EXPECT_FALSE(changes.hasListeners("model"));
}

TEST_F(PropertyChangeSupportTest, ListenerDestroyingAnotherDuringDelivery)
{
    auto* victim = new Recorder(journal, "victim");
    Recorder killer(journal, "killer");
    killer.action = [&](PropertyChangeEvent&) {
        delete victim;
        // The action runs for the second change too, and deleting a null pointer does nothing;
        // without this the victim would be deleted twice.
        victim = nullptr;
    };
    changes.addPropertyChangeListener("font", &killer);
    changes.addPropertyChangeListener("font", victim);
    changes.firePropertyChange("font", nullptr, nullptr);
    changes.firePropertyChange("font", nullptr, nullptr);
    // The victim was next in line when it died, and even the delivery already under way must not
    // call it.
    EXPECT_EQ(journal, (Journal{"killer:font", "killer:font"}));
}

TEST_F(PropertyChangeSupportTest, NestedFiringDuringDelivery)
{
    Recorder outer(journal, "outer"), inner(journal, "inner");
    outer.action = [&](PropertyChangeEvent& event) {
        // Without this test the inner change would fire itself again without end, since outer
        // hears all properties.
        if (std::string(event.getPropertyName()) == "font") {
            // Removed before the nested change is fired, so "inner" hears neither that one nor the
            // later one.
            changes.removePropertyChangeListener("model", &inner);
            changes.firePropertyChange("model", nullptr, nullptr);
        }
    };
    changes.addPropertyChangeListener(&outer);
    changes.addPropertyChangeListener("model", &inner);
    changes.firePropertyChange("font", nullptr, nullptr);
    changes.firePropertyChange("model", nullptr, nullptr);
    EXPECT_EQ(journal, (Journal{"outer:font", "outer:model", "outer:model"}));
}

TEST(PropertyChangeSupport, ListenersOutliveTheSupport)
{
    Journal journal;
    // On the heap, so that they can be deleted after the support has left its scope.
    auto* font = new Recorder(journal, "font");
    auto* all = new Recorder(journal, "all");
    {
        PropertyChangeSupport support(nullptr);
        support.addPropertyChangeListener("font", font);
        support.addPropertyChangeListener(all);
        // The support has attached itself to the named listener. Its destructor must undo that, or
        // deleting the listener below would call into a dead object.
        EXPECT_TRUE(font->isReferenceListener(&support));
        support.firePropertyChange("font", nullptr, nullptr);
    }
    // Destroying them must not reach the support or its proxies.
    delete font;
    delete all;
    EXPECT_EQ(journal, (Journal{"font:font", "all:font"}));
}

} // namespace
