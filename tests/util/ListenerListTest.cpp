/*
 * Checks how a list of weakly referenced listeners counts registrations, drops dead listeners and
 * delivers calls. An Owner pairs the list with a journal in which listeners note their names, so
 * the order and number of calls are compared as one vector. fire uses the delivery that re-reads
 * the list as it goes, fireToCurrent the one whose count is fixed at the start. The last test
 * changes the list from inside a call to show where the two differ.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "util/ListenerList.h"
#include "util/RefCount.h"

namespace {

// A listener interface as the toolkit declares them: a weak reference without a count.
struct NoticeListener : util::WeakRef {
    virtual void notice(std::vector<std::string>& journal) = 0;
};

// Notes its name before running the action, so a listener that removes itself still appears in the
// journal of that delivery.
struct Named : NoticeListener {
    explicit Named(std::string name) : name(std::move(name)) {}
    void notice(std::vector<std::string>& journal) override
    {
        journal.push_back(name);
        if (onNotice) {
            // The copy is what runs, because an action may set onNotice to nullptr. Run in place,
            // it would destroy its own captures while still executing.
            auto action = onNotice;
            action();
        }
    }
    std::string name;
    std::function<void()> onNotice;
};

// An object that is both ref-counted and a listener, with two weak-reference parts.
struct CountedListener : util::RefCount, NoticeListener {
    void notice(std::vector<std::string>& journal) override { journal.push_back("counted"); }
};

struct Owner {
    util::ListenerList<NoticeListener> listeners;
    std::vector<std::string> journal;
    void fire() { listeners.deliver([this](NoticeListener* l) { l->notice(journal); }); }
    void fireToCurrent() { listeners.deliverToCurrent([this](NoticeListener* l) { l->notice(journal); }); }
};

using Journal = std::vector<std::string>;

TEST(ListenerList, CountedRegistrationCallsOncePerDelivery)
{
    Owner owner;
    Named a("a");
    owner.listeners.addListener(&a);
    // Adding the same listener again raises its registration count instead of making a second
    // entry, so it is called once but needs two removals.
    owner.listeners.addListener(&a);
    EXPECT_EQ(owner.listeners.getListenerCount(), 1u);
    owner.fire();
    EXPECT_EQ(owner.journal, Journal{"a"});

    owner.listeners.removeListener(&a);
    // One of the two registrations is left, so the listener stays listed.
    EXPECT_EQ(owner.listeners.getListenerCount(), 1u);
    owner.listeners.removeListener(&a);
    EXPECT_EQ(owner.listeners.getListenerCount(), 0u);
    EXPECT_FALSE(a.isReferenceListener(nullptr));
    owner.fire();
    EXPECT_EQ(owner.journal, Journal{"a"});
}

TEST(ListenerList, EmptyListAndBadIndexCallNothing)
{
    Owner owner;
    owner.fire();
    owner.fireToCurrent();
    EXPECT_TRUE(owner.journal.empty());
    EXPECT_EQ(owner.listeners.getListener(0), nullptr);
    Named stranger("stranger");
    // Removing a listener that was never added changes nothing.
    owner.listeners.removeListener(&stranger);
    EXPECT_EQ(owner.listeners.getListenerCount(), 0u);
}

TEST(ListenerList, DeadListenerDropsOutWithoutBeingCalled)
{
    Owner owner;
    Named a("a");
    // Allocated with new because its life ends through release, not through a scope.
    auto* dying = new CountedListener();
    owner.listeners.addListener(dying);
    owner.listeners.addListener(dying);
    owner.listeners.addListener(&a);
    owner.fire();
    EXPECT_EQ(owner.journal, (Journal{"counted", "a"}));

    // The release destroys the listener, which is registered twice. Its death must clear the whole
    // entry without a removeListener, leaving only a.
    util::release(dying);
    EXPECT_EQ(owner.listeners.getListenerCount(), 1u);
    owner.journal.clear();
    owner.fire();
    EXPECT_EQ(owner.journal, Journal{"a"});
}

TEST(ListenerList, DestroyedOwnerLeavesListenersUsable)
{
    // Both live on the heap so that the test can choose the order of their deaths: the owner
    // first, the listener later.
    auto a = std::make_unique<Named>("a");
    auto owner = std::make_unique<Owner>();
    owner->listeners.addListener(a.get());
    owner->listeners.addListener(a.get());
    owner.reset();
    // Were the list still registered, the listener's death would call into freed memory,
    // which AddressSanitizer reports.
    Owner next;
    next.listeners.addListener(a.get());
    next.fire();
    EXPECT_EQ(next.journal, Journal{"a"});
    a.reset();
    // The reverse order: the listener dies first, and the surviving list must have dropped it.
    EXPECT_EQ(next.listeners.getListenerCount(), 0u);
}

// One arrangement and the journals of two deliveries in a row. arrange gets a, b and c, already
// registered in that order, and d, which is not.
struct DeliveryCase {
    const char* name;
    bool rereading;
    std::function<void(Owner&, Named&, Named&, Named&, Named&)> arrange;
    Journal first;
    Journal second;
};

TEST(ListenerList, DeliveryFormsDuringDelivery)
{
    // In the first case the walk goes on by position: a at 0 removes itself, b moves up to 0, and
    // position 1 is now c. So b is missed once, and the second delivery, with a gone, reaches b
    // and c.
    const DeliveryCase cases[] = {
        {"re-reading: self-removal skips the next one this time only", true,
         [](Owner& o, Named& a, Named&, Named&, Named&) { a.onNotice = [&o, &a] { o.listeners.removeListener(&a); }; },
         {"a", "c"}, {"b", "c"}},
        {"re-reading: a listener added during delivery is called in it", true,
         [](Owner& o, Named& a, Named&, Named&, Named& d) {
             a.onNotice = [&o, &a, &d] {
                 o.listeners.addListener(&d);
                 // Clearing the action limits the change to the first delivery; otherwise the
                 // second would register d once more.
                 a.onNotice = nullptr;
             };
         },
         {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"re-reading: removing a later listener means it is not called", true,
         [](Owner& o, Named& a, Named&, Named& c, Named&) {
             a.onNotice = [&o, &a, &c] {
                 o.listeners.removeListener(&c);
                 a.onNotice = nullptr;
             };
         },
         {"a", "b"}, {"a", "b"}},
        {"fixed count: a listener added during delivery is called next time", false,
         [](Owner& o, Named& a, Named&, Named&, Named& d) {
             a.onNotice = [&o, &a, &d] {
                 // d becomes the fourth entry while the delivery is bound to the three it started
                 // with, so d appears only in the second journal.
                 o.listeners.addListener(&d);
                 a.onNotice = nullptr;
             };
         },
         {"a", "b", "c"}, {"a", "b", "c", "d"}},
    };
    for (const DeliveryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the listeners and therefore destroyed after them: they die while still
        // registered and drop out of a list that is still alive.
        Owner owner;
        Named a("a"), b("b"), cc("c"), d("d");
        for (Named* l : {&a, &b, &cc}) {
            owner.listeners.addListener(l);
        }
        c.arrange(owner, a, b, cc, d);
        c.rereading ? owner.fire() : owner.fireToCurrent();
        EXPECT_EQ(owner.journal, c.first);
        owner.journal.clear();
        c.rereading ? owner.fire() : owner.fireToCurrent();
        EXPECT_EQ(owner.journal, c.second);
    }
}

} // namespace
