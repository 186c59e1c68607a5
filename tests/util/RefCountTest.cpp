/*
 * Exercises reference counts, the listeners told when an object dies, and the AutoRef holder. A
 * new object starts with one reference, held by its creator, and giving up the last one through
 * util::release deletes it. Tracked and Recorder append to a journal owned by the test, so one
 * comparison covers what happened, how often and in which order. Journals and listeners are
 * written to during deletion and must therefore outlive the object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "util/AutoRef.h"
#include "util/RefCount.h"

namespace {

// Records the order of destruction and notices in a shared journal.
struct Tracked : util::RefCount {
    explicit Tracked(std::vector<std::string>* journal) : journal(journal) {}
    ~Tracked() override { journal->push_back("destructor"); }
    // Borrowed, and written to by the destructor.
    std::vector<std::string>* journal;
};

struct Recorder : util::ReferenceListener {
    Recorder(std::vector<std::string>* journal, std::string name) : journal(journal), name(std::move(name)) {}
    void removeReferences(util::WeakRef* object) override
    {
        // Written before the callback runs, so the notice is on record whatever the callback does
        // to the registrations.
        journal->push_back(name);
        // The callback is optional; calling an empty std::function would throw.
        if (onNotice) {
            onNotice(object);
        }
    }
    std::vector<std::string>* journal;
    std::string name;
    std::function<void(util::WeakRef*)> onNotice;
};

TEST(RefCount, CountsWithoutDeleting)
{
    auto* object = new util::RefCount();
    EXPECT_EQ(object->getRefCount(), 1);
    object->incrRef("here");
    EXPECT_EQ(object->getRefCount(), 2);
    // Returns the count after the decrement, here 2 - 1 = 1. The last reference is given up
    // through util::release instead.
    EXPECT_EQ(object->decrRef(), 1);
    EXPECT_EQ(object->getRefCount(), 1);
    util::release(object);
}

TEST(RefCount, ConcurrentRetainReleaseKeepsTheCount)
{
    std::vector<std::string> journal;
    // The test keeps the first reference throughout, so the balanced pairs in the threads can
    // never bring the count to zero.
    auto* object = new Tracked(&journal);
    constexpr int THREADS = 8;
    constexpr int ROUNDS = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([object] {
            for (int i = 0; i < ROUNDS; ++i) {
                util::retain(object);
                // Every other round nests a second pair inside the retained reference, mixing the
                // member functions with the free ones. The decrement is never the last, as the
                // retain is still in force.
                if (i % 2 == 0) {
                    object->incrRef();
                    object->decrRef();
                }
                util::release(object);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // 8 threads of 20000 rounds each add and remove equally often, so a single lost update would
    // leave something other than 1.
    EXPECT_EQ(object->getRefCount(), 1);
    EXPECT_TRUE(journal.empty());
    util::release(object);
    EXPECT_EQ(journal, std::vector<std::string>{"destructor"});
}

TEST(RefCount, LastReleaseFromAnotherThreadDeletesOnce)
{
    std::vector<std::string> journal;
    auto* object = new Tracked(&journal);
    constexpr int THREADS = 4;
    // Starts at 1 because creation already gave one reference: 1 + 3 makes four, one for each
    // thread to release.
    for (int t = 1; t < THREADS; ++t) {
        util::retain(object);
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([object] { util::release(object); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Whichever thread releases last runs the destructor. Joining first makes its journal entry
    // visible here and keeps the read free of a race.
    EXPECT_EQ(journal, std::vector<std::string>{"destructor"});
}

TEST(WeakRef, DerivedDestructorRunsBeforeNoticesInRegistrationOrder)
{
    std::vector<std::string> journal;
    Recorder first(&journal, "first");
    Recorder second(&journal, "second");
    auto* object = new Tracked(&journal);
    object->addReferenceListener(&first);
    object->addReferenceListener(&second);
    util::release(object);
    // The derived part is already destroyed when the listeners are told, so a listener must not
    // use the pointer it gets as the derived type.
    EXPECT_EQ(journal, (std::vector<std::string>{"destructor", "first", "second"}));
}

TEST(WeakRef, DoubleRegistrationIsOneNoticeAndTwoRemovals)
{
    std::vector<std::string> journal;
    Recorder listener(&journal, "listener");
    auto* object = new util::RefCount();
    object->addReferenceListener(&listener);
    object->addReferenceListener(&listener);
    // Registrations are counted: two minus one leaves the listener registered. It is added once
    // more, and the release still tells it only once.
    object->removeReferenceListener(&listener);
    EXPECT_TRUE(object->isReferenceListener(&listener));
    object->addReferenceListener(&listener);
    util::release(object);
    EXPECT_EQ(journal, std::vector<std::string>{"listener"});

    // The second half takes back both registrations, after which no notice may come.
    object = new util::RefCount();
    object->addReferenceListener(&listener);
    object->addReferenceListener(&listener);
    object->removeReferenceListener(&listener);
    object->removeReferenceListener(&listener);
    EXPECT_FALSE(object->isReferenceListener(&listener));
    // Drops the notice left over from the first half.
    journal.clear();
    util::release(object);
    EXPECT_TRUE(journal.empty());
}

TEST(WeakRef, RemovingAnUnknownListenerChangesNothing)
{
    std::vector<std::string> journal;
    Recorder known(&journal, "known");
    Recorder stranger(&journal, "stranger");
    auto* object = new util::RefCount();
    object->addReferenceListener(&known);
    // The listener was never registered here, so this must neither fail nor take away another
    // one's registration.
    object->removeReferenceListener(&stranger);
    EXPECT_TRUE(object->isReferenceListener(&known));
    EXPECT_FALSE(object->isReferenceListener(&stranger));
    util::release(object);
    EXPECT_EQ(journal, std::vector<std::string>{"known"});
}

TEST(WeakRef, NullListenerIsIgnoredAndTheOthersAreTold)
{
    std::vector<std::string> journal;
    Recorder first(&journal, "first");
    Recorder second(&journal, "second");
    auto* object = new util::RefCount();
    object->addReferenceListener(&first);
    // Sits between two real listeners to show that a null neither gets stored nor cuts the round
    // of notices short.
    object->addReferenceListener(nullptr);
    object->addReferenceListener(&second);
    EXPECT_FALSE(object->isReferenceListener(nullptr));
    util::release(object);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

// Listeners that unregister during their notice must neither skip nor repeat the others.
TEST(WeakRef, EveryListenerHearsOneNoticeWhenListenersUnregisterDuringNotices)
{
    struct Case {
        const char* name;
        int remover;  // index of the listener that unregisters during its notice
        int removed;  // index of the listener it unregisters
    };
    // Each row removes a listener that is being told or has been told already, so all three must
    // still be heard. In the last row "b" removes "a"; if the later entries simply moved up during
    // the walk, "c" could be skipped.
    const Case cases[] = {
        {"first removes itself", 0, 0},
        {"middle removes itself", 1, 1},
        {"last removes itself", 2, 2},
        {"middle removes the first", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        std::vector<std::unique_ptr<Recorder>> listeners;
        for (const char* name : {"a", "b", "c"}) {
            listeners.push_back(std::make_unique<Recorder>(&journal, name));
        }
        // The callback keeps this plain pointer. The listeners vector owns the recorder and lives
        // until after the release below.
        Recorder* removed = listeners[static_cast<size_t>(c.removed)].get();
        listeners[static_cast<size_t>(c.remover)]->onNotice = [removed](util::WeakRef* object) {
            object->removeReferenceListener(removed);
        };
        auto* object = new util::RefCount();
        for (auto& listener : listeners) {
            object->addReferenceListener(listener.get());
        }
        util::release(object);
        EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    }
}

TEST(WeakRef, ListenerUnregisteredBeforeItsTurnIsNotCalled)
{
    std::vector<std::string> journal;
    Recorder first(&journal, "first");
    Recorder second(&journal, "second");
    // The first listener is told first and takes out the second before its turn, so the second
    // must stay silent although it was registered when the release began.
    first.onNotice = [&second](util::WeakRef* object) { object->removeReferenceListener(&second); };
    auto* object = new util::RefCount();
    object->addReferenceListener(&first);
    object->addReferenceListener(&second);
    util::release(object);
    EXPECT_EQ(journal, std::vector<std::string>{"first"});
}

TEST(WeakRef, CopyDoesNotTakeTheListeners)
{
    std::vector<std::string> journal;
    Recorder listener(&journal, "listener");
    util::RefCount original;
    original.addReferenceListener(&listener);
    // Raised to 2 so that the count of 1 in the copies shows that they start afresh and do not
    // take over the number.
    original.incrRef();
    {
        util::RefCount copy(original);
        EXPECT_FALSE(copy.isReferenceListener(&listener));
        EXPECT_EQ(copy.getRefCount(), 1);
        util::RefCount assigned;
        // Assignment, like copying, leaves the target with its own count and its own listeners.
        assigned = original;
        EXPECT_FALSE(assigned.isReferenceListener(&listener));
        EXPECT_EQ(assigned.getRefCount(), 1);
    }
    // Both copies have been destroyed by now, and neither told the listener of the original.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(original.isReferenceListener(&listener));
    // The original is a local object that dies at the end of the test; unregistering first means
    // no notice is sent then.
    original.removeReferenceListener(&listener);
}

TEST(AutoRef, HoldsOneReference)
{
    std::vector<std::string> journal;
    auto* a = new Tracked(&journal);
    auto* b = new Tracked(&journal);
    {
        util::AutoRef empty;
        EXPECT_EQ(empty.getPointer(), nullptr);

        util::AutoRef first(a);
        util::AutoRef second(a);
        // One reference from creation plus one for each of the two holders.
        EXPECT_EQ(a->getRefCount(), 3);
        // Assigning the pointer already held, or the holder itself, must leave the count as it
        // was.
        second = first;  // same pointer
        EXPECT_EQ(a->getRefCount(), 3);
        second = second;  // itself
        EXPECT_EQ(a->getRefCount(), 3);

        util::AutoRef copy(first);
        EXPECT_EQ(a->getRefCount(), 4);
        // Switching gives up the old object and retains the new one: a goes from 4 to 3 and b from
        // 1 to 2.
        copy.setPointer(b);
        EXPECT_EQ(a->getRefCount(), 3);
        EXPECT_EQ(b->getRefCount(), 2);
        copy.setPointer(nullptr);
        EXPECT_EQ(b->getRefCount(), 1);
        EXPECT_EQ(copy.getPointer(), nullptr);
    }
    // The holders gave back theirs on leaving the block, so only the reference from creation is
    // left for the releases below.
    EXPECT_EQ(a->getRefCount(), 1);
    util::release(a);
    util::release(b);
    EXPECT_EQ(journal, (std::vector<std::string>{"destructor", "destructor"}));
}

} // namespace
