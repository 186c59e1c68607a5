/*
 * Checks how a container manages its children: order, ownership, notifications, layout, hit
 * testing and painting. Probes and a spying layout write into one shared log, so the order of
 * calls across several objects can be compared as a single list, and most such tests clear it
 * after the set-up. Index 0 is the front: it wins hit tests and is painted last. A container holds
 * one reference on each child, which the tests confirm by counts after they have given up or
 * accounted for their own. Painting is checked through recorded commands in panel coordinates,
 * together with the clip in force.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/AbsoluteLayout.h"
#include "ui/core/BorderLayout.h"
#include "ui/core/FlowLayout.h"
#include "ui/core/LineBorder.h"
#include "ui/widgets/tooltips/ToolTipManager.h"
#include "util/AutoRef.h"
#include "util/LogCapture.h"
#include "util/Ref.h"
#include "util/services.h"

namespace {

using test::Probe;
using test::ProbeContainer;
using test::ProbeLog;
using test::TreeHarness;

// Logs what the container tells its layout, next to the probes' own lines.
class SpyLayout : public ui::FlowLayout {
public:
    // The two overrides write a line and do not pass the call on. The log is borrowed and has to
    // outlive the layout.
    explicit SpyLayout(ProbeLog* log) : m_log(log) {}
    void addLayoutComponent(ui::Component& c, const void*) override { m_log->push_back(std::string("layout add ") + c.getName()); }
    void removeLayoutComponent(ui::Component& c) override { m_log->push_back(std::string("layout remove ") + c.getName()); }

private:
    ProbeLog* m_log;
};

// Holds the caller's reference on a new component and gives it up at the end of the test.
template <typename T>
T* owned(util::AutoRef& holder, T* object)
{
    // The holder has to take its reference before decrRef gives up the one from new: the count
    // goes 1, 2, 1. The returned pointer is borrowed from the holder.
    holder.setPointer(object);
    object->decrRef();
    return object;
}

TEST(ContainerTest, AddNotifiesTheChildThenTheLayoutAndRemoveNotifiesBeforeLeaving)
{
    ProbeLog log;
    TreeHarness tree;
    util::AutoRef h1, h2, h3;
    auto* box = owned(h1, new ProbeContainer("box", &log));
    auto* layout = owned(h2, new SpyLayout(&log));
    box->setLayout(layout);
    tree.add(box);
    // Drops the lines that adding the box to the tree has caused.
    log.clear();

    auto* child = owned(h3, new Probe("child", &log));
    box->add(child);
    EXPECT_EQ(log, (ProbeLog{"child addNotify", "layout add child"}));
    EXPECT_EQ(child->getParent(), box);
    // One reference is the holder's and one the box's. After the removal just the holder's is
    // left.
    EXPECT_EQ(child->getRefCount(), 2);

    log.clear();
    // The suffix matters: a plain 0 could be an index as well as a null pointer, which makes the
    // overload ambiguous.
    box->remove(0u);
    EXPECT_EQ(log, (ProbeLog{"child removeNotify", "layout remove child"}));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getRefCount(), 1);
    box->setLayout(nullptr);
}

TEST(ContainerTest, ShowingAndHidingTheTreeNotifiesParentsFirstThenChildrenInReverse)
{
    ProbeLog log;
    TreeHarness tree;
    // Hidden first, so the subtree is put together while nothing is displayable. The empty log
    // below shows that adding alone notifies nobody then.
    tree.root().hide();
    util::AutoRef h1, h2, h3;
    auto* outer = owned(h1, new ProbeContainer("outer", &log));
    auto* inner = owned(h2, new ProbeContainer("inner", &log));
    auto* leaf = owned(h3, new Probe("leaf", &log));
    outer->add(inner);
    inner->add(leaf);
    tree.add(outer);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(leaf->isDisplayable());

    tree.root().show();
    EXPECT_EQ(log, (ProbeLog{"outer addNotify", "inner addNotify", "leaf addNotify"}));
    EXPECT_TRUE(leaf->isDisplayable());
    log.clear();
    tree.root().hide();
    // The exact reverse of showing: a child is told while its parents are still displayable.
    EXPECT_EQ(log, (ProbeLog{"leaf removeNotify", "inner removeNotify", "outer removeNotify"}));
    tree.root().show();
    // Displayable components register with the tool tips, and leave them again.
    const ui::ToolTipManager& toolTips = *tree.global().getToolTipManager();
    for (const ui::Component* c : std::vector<const ui::Component*>{&tree.root(), outer, inner, leaf}) {
        EXPECT_TRUE(toolTips.isRegistered(*c)) << c->getName();
    }
    // Removing the top of the subtree must unregister every level below it as well, while the root
    // stays registered.
    tree.root().remove(outer);
    EXPECT_TRUE(toolTips.isRegistered(tree.root()));
    for (const ui::Component* c : std::vector<const ui::Component*>{outer, inner, leaf}) {
        EXPECT_FALSE(toolTips.isRegistered(*c)) << c->getName();
    }
}

TEST(ContainerTest, AddingAChildOfAnotherContainerMovesIt)
{
    ProbeLog log;
    TreeHarness tree;
    util::AutoRef h1, h2, h3, h4;
    auto* first = owned(h1, new ProbeContainer("first", &log));
    auto* second = owned(h2, new ProbeContainer("second", &log));
    auto* child = owned(h3, new Probe("child", &log));
    auto* other = owned(h4, new Probe("other", &log));
    tree.add(first);
    tree.add(second);
    first->add(child);
    second->add(other);
    log.clear();

    // Adding takes the child away from its old parent first, so it is told to leave before it is
    // told to join. Its count stays at 2 because one parent's reference replaces the other's.
    second->add(child, 0u);
    EXPECT_EQ(first->getComponentCount(), 0u);
    ASSERT_EQ(second->getComponentCount(), 2u);
    EXPECT_EQ(second->getComponent(0), child);
    EXPECT_EQ(child->getParent(), second);
    EXPECT_EQ(child->getRefCount(), 2);
    EXPECT_EQ(log, (ProbeLog{"child removeNotify", "child addNotify"}));

    // Within the same container the component moves to the index.
    second->add(child, 1u);
    EXPECT_EQ(second->getComponent(0), other);
    EXPECT_EQ(second->getComponent(1), child);
    EXPECT_EQ(child->getRefCount(), 2);
}

TEST(ContainerTest, AContainerCannotBeAddedToItselfOrItsDescendants)
{
    ProbeLog log;
    util::AutoRef h1, h2;
    auto* outer = owned(h1, new ProbeContainer("outer", &log));
    auto* inner = owned(h2, new ProbeContainer("inner", &log));
    outer->add(inner);
    // A container inside itself or below its own child would make a loop of references that never
    // frees, and a walk up the parents would not end. These adds and the one with null change
    // nothing.
    outer->add(outer);
    inner->add(outer);
    outer->add(nullptr);
    EXPECT_EQ(outer->getParent(), nullptr);
    EXPECT_EQ(outer->getComponentCount(), 1u);
    EXPECT_EQ(inner->getComponentCount(), 0u);
}

// A chain of containers, each holding the next, the first returned; held by the caller's ref.
ui::Container* chain(util::AutoRef& holder, uint32_t length)
{
    // The top counts as the first level, so the loop adds length - 1 more. The result is shorter
    // when an add is refused.
    auto* top = new ui::Container();
    holder.setPointer(top);
    top->decrRef();
    ui::Container* last = top;
    for (uint32_t i = 1; i < length; ++i) {
        auto* next = new ui::Container();
        last->add(next);
        // Read before the release: if the add was refused, nobody else holds next and the release
        // frees it. The loop then stops at once and never goes on from a freed container.
        const bool added = next->getParent() == last;
        util::release(next);
        if (!added) {
            break;
        }
        last = next;
    }
    return top;
}

uint32_t depthOf(const ui::Component* c)
{
    // Counts the component itself, so one without a parent has depth 1.
    uint32_t depth = 0;
    for (; c != nullptr; c = c->getParent()) {
        ++depth;
    }
    return depth;
}

const ui::Container* bottomOf(const ui::Container* c)
{
    // Follows the first child at each level. The cast is valid just for trees made of containers
    // alone, as chain builds them.
    while (c->getComponentCount() > 0) {
        c = static_cast<const ui::Container*>(c->getComponent(0));
    }
    return c;
}

uint32_t heightOf(const ui::Container* c)
{
    // Follows the first child like bottomOf and counts a container without children as 1. Being a
    // loop, it adds no stack depth of its own, however tall the tree is.
    uint32_t height = 1;
    while (c->getComponentCount() > 0) {
        c = static_cast<const ui::Container*>(c->getComponent(0));
        ++height;
    }
    return height;
}

// Teardown and painting recurse once per level: a tree deeper than the bound is never built,
// whether it grows at its bottom or a deep subtree joins it.
TEST(ContainerTest, AnAddPastTheDepthBoundIsRefusedAndLogged)
{
    constexpr uint32_t MAX = ui::Container::MAX_TREE_DEPTH;
    testsupport::LogCapture log;
    util::AutoRef h1, h2, h3, h4;
    // Growing at the bottom stops at the bound; 200 000 tries end with a tree that drops safely.
    ui::Container* tall = chain(h1, 200000);
    EXPECT_EQ(heightOf(tall), MAX);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front(), "Container::add: the tree would be deeper than " + std::to_string(MAX) +
                                       " components; refused.");
    // At the bottom of a chain, a subtree that fits exactly joins; one level more is refused
    // and stays where it was.
    ui::Container* half = chain(h2, MAX / 2);
    auto* bottom = const_cast<ui::Container*>(bottomOf(half));
    // Half of MAX plus this length makes MAX + 1, one level too many. MAX - MAX / 2 is used
    // instead of MAX / 2 so that the sum also comes out right for an odd MAX.
    ui::Container* tooLong = chain(h3, MAX - MAX / 2 + 1);
    bottom->add(tooLong);
    EXPECT_EQ(tooLong->getParent(), nullptr);
    ui::Container* rest = chain(h4, MAX - MAX / 2);
    bottom->add(rest);
    EXPECT_EQ(rest->getParent(), bottom);
    EXPECT_EQ(heightOf(half), MAX);
    // Moving the full subtree one level lower inside its own tree is refused as well.
    auto* extra = new ui::Container();
    util::AutoRef h5(extra);
    extra->decrRef();
    bottom->add(extra);
    ASSERT_EQ(extra->getParent(), bottom);
    // extra sits at level MAX / 2 + 1, so the MAX - MAX / 2 levels of rest below it would end at
    // MAX + 1. The refusal must come before rest leaves its old parent, or the subtree would be
    // lost from the tree.
    extra->add(rest);
    EXPECT_EQ(rest->getParent(), bottom);
    EXPECT_EQ(depthOf(rest), MAX / 2 + 1);
}

TEST(ContainerTest, BadIndexesAreRefusedAndKeepTheTree)
{
    ProbeLog log;
    util::AutoRef h1, h2, h3;
    auto* box = owned(h1, new ProbeContainer("box", &log));
    auto* a = owned(h2, new Probe("a", &log));
    auto* b = owned(h3, new Probe("b", &log));
    box->add(a);
    // With one child, the places to insert at are 0 and 1. The refused component gets no parent
    // and no extra reference.
    box->add(b, 5u);
    EXPECT_EQ(b->getParent(), nullptr);
    box->remove(3u);
    EXPECT_EQ(box->getComponent(1), nullptr);
    box->setComponentZOrder(a, 4);
    // b is not a child of the box, and asking for a position must not make it one. Its index then
    // reads as INVALID_INDEX.
    box->setComponentZOrder(b, 0);
    EXPECT_EQ(box->getComponentZOrder(b), util::INVALID_INDEX);
    EXPECT_EQ(box->getComponentZOrder(a), 0u);
    ASSERT_EQ(box->getComponentCount(), 1u);
    EXPECT_EQ(box->getComponent(0), a);
    EXPECT_EQ(b->getRefCount(), 1);

    // Moving a child to a place already taken by another keeps both children.
    box->add(b);
    // The child is moved and not swapped in over the other: a, b becomes b, a.
    box->setComponentZOrder(b, 0);
    EXPECT_EQ(box->getComponent(0), b);
    EXPECT_EQ(box->getComponent(1), a);
}

// A child whose removeNotify takes its front sibling out of the same parent.
class SiblingRemover : public Probe {
public:
    using Probe::Probe;
    // Relies on the parent still being set while removeNotify runs. The check against this keeps
    // it from removing itself again once it is at the front, which would call removeNotify without
    // end.
    void removeNotify() override
    {
        Probe::removeNotify();
        if (getParent() != nullptr && getParent()->getComponentCount() > 0 && getParent()->getComponent(0) != this) {
            getParent()->remove(0u);
        }
    }
};

TEST(ContainerTest, RemoveByIndexErasesTheChildEvenWhenRemoveNotifyEditsTheList)
{
    ProbeLog log;
    TreeHarness tree;
    util::AutoRef h1, h2, h3, h4;
    auto* box = owned(h1, new ProbeContainer("box", &log));
    auto* front = owned(h2, new Probe("front", &log));
    auto* middle = owned(h3, new SiblingRemover("middle", &log));
    auto* back = owned(h4, new Probe("back", &log));
    tree.add(box);
    box->add(front);
    box->add(middle);
    box->add(back);

    // The list is front, middle, back. While middle is told to leave, it removes front, which
    // shifts back to index 1. Erasing by the old index would now hit back, so the container has to
    // find middle anew.
    box->remove(1u);
    ASSERT_EQ(box->getComponentCount(), 1u);
    EXPECT_EQ(box->getComponent(0), back);
    EXPECT_EQ(front->getParent(), nullptr);
    EXPECT_EQ(middle->getParent(), nullptr);
    EXPECT_EQ(front->getRefCount(), 1);
    EXPECT_EQ(middle->getRefCount(), 1);
    EXPECT_EQ(back->getRefCount(), 2);
}

TEST(ContainerTest, RemovingAVisibleChildRepaintsThePlaceItLeaves)
{
    ProbeLog log;
    TreeHarness tree;
    util::AutoRef h1, h2, h3;
    auto* box = owned(h1, new ProbeContainer("box", &log));
    auto* layout = new ui::AbsoluteLayout();
    box->setLayout(layout);
    util::release(layout);
    tree.add(box);
    box->setBounds(10, 10, 80, 60);
    auto* shown = owned(h2, new Probe("shown", &log, 20, 20));
    auto* hidden = owned(h3, new Probe("hidden", &log, 20, 20));
    box->add(shown);
    box->add(hidden);
    hidden->setVisible(false);
    // Counts just the repaints that cover the whole box in its own coordinates; requests from
    // other components or for smaller areas are left out.
    auto boxRepaints = [&] {
        int count = 0;
        for (const test::TestGlobal::DirtyRegion& d : tree.global().dirtyRegions) {
            count += d.component == box && d.region == ui::Rectangle(0, 0, 80, 60) ? 1 : 0;
        }
        return count;
    };
    tree.global().clear();
    // An invisible child leaves no picture behind, so its removal needs no repaint. The records
    // aren't cleared afterwards, so the 1 below comes from the visible child alone.
    box->remove(hidden);
    EXPECT_EQ(boxRepaints(), 0);
    box->remove(shown);
    EXPECT_EQ(boxRepaints(), 1);
}

TEST(ContainerTest, RemoveAllEmptiesTheContainer)
{
    ProbeLog log;
    util::AutoRef h1;
    auto* box = owned(h1, new ProbeContainer("box", &log));
    for (int i = 0; i < 5; ++i) {
        auto* c = new Probe("c", &log);
        box->add(c);
        // Leaves the box as the sole owner, so removeAll also has to free the probes.
        util::release(c);
    }
    box->removeAll();
    EXPECT_EQ(box->getComponentCount(), 0u);
}

TEST(ContainerTest, HitTestingFollowsTheZOrderAndSkipsInvisibleChildren)
{
    ProbeLog log;
    util::AutoRef h1, h2, h3, h4, h5;
    auto* root = owned(h1, new ProbeContainer("root", &log));
    // Without a layout the bounds set below stay as they are. The container is in no panel, so hit
    // testing has to work without one.
    root->setLayout(nullptr);
    root->setBounds(0, 0, 200, 200);
    auto* front = owned(h2, new Probe("front", &log));
    front->setBounds(10, 10, 50, 50);
    auto* back = owned(h3, new Probe("back", &log));
    back->setBounds(30, 30, 50, 50);
    auto* panel = owned(h4, new ProbeContainer("panel", &log));
    panel->setLayout(nullptr);
    panel->setBounds(100, 100, 80, 80);
    auto* inner = owned(h5, new Probe("inner", &log));
    inner->setBounds(10, 10, 20, 20);
    panel->add(inner);
    root->add(front);
    root->add(back);
    root->add(panel);

    struct Case {
        int x, y;
        const ui::Component* found;
        const ui::Component* at;
    };
    // findComponentAt goes down to the deepest hit, getComponentAt stops at the direct children
    // and gives null when none is hit. For 115, 115 the panel's origin is taken off, which leaves
    // 15, 15, inside inner's range of 10 to 30. At 60, 60 front's far corner is just reached and
    // back lies there too, but index 0 comes first.
    const Case cases[] = {
        {40, 40, front, front},      // overlap: index 0 wins
        {70, 70, back, back},        // only the back child
        {5, 5, root, nullptr},       // nothing: the container itself
        {115, 115, inner, panel},    // into the child container, translated
        {150, 150, panel, panel},    // inside the panel, outside its children
        {60, 60, front, front},      // edges count as inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(root->findComponentAt(c.x, c.y), c.found) << c.x << "," << c.y;
        EXPECT_EQ(root->getComponentAt(c.x, c.y), c.at) << c.x << "," << c.y;
    }
    front->setVisible(false);
    EXPECT_EQ(root->findComponentAt(40, 40), back);
    // getComponentAt pays no heed to visibility and still finds the hidden front child, where
    // findComponentAt goes on to the one behind it.
    EXPECT_EQ(root->getComponentAt(40, 40), front);
    const ui::Container* constRoot = root;
    EXPECT_EQ(constRoot->findComponentAt(ui::Point(115, 115)), inner);
}

TEST(ContainerTest, AbsoluteLayoutMakesAValidateRootThatStopsInvalidation)
{
    ProbeLog log;
    TreeHarness tree;
    util::AutoRef h1, h2, h3;
    auto* outer = owned(h1, new ProbeContainer("outer", &log));
    auto* fixed = owned(h2, new ProbeContainer("fixed", &log));
    auto* leaf = owned(h3, new Probe("leaf", &log));
    tree.add(outer);
    outer->add(fixed);
    fixed->add(leaf);
    EXPECT_FALSE(fixed->isValidateRoot());
    auto* absolute = new ui::AbsoluteLayout();
    fixed->setLayout(absolute);
    util::release(absolute);
    EXPECT_TRUE(fixed->isValidateRoot());
    // Brings the whole tree to a valid state first; otherwise outer could be invalid from the
    // set-up and the check after revalidate would say nothing.
    tree.validate();
    ASSERT_TRUE(outer->isValid());
    tree.global().clear();

    // Invalidation climbs from leaf and ends at fixed, which is queued in place of the root. outer
    // stays valid because a change inside fixed can't affect it.
    leaf->revalidate();
    EXPECT_FALSE(fixed->isValid());
    EXPECT_TRUE(outer->isValid());
    ASSERT_EQ(tree.global().invalidComponents.size(), 1u);
    EXPECT_EQ(tree.global().invalidComponents[0], fixed);
    log.clear();
    tree.validate();
    // No line for outer: the layout starts at the queued container and covers just what lies below
    // it.
    EXPECT_EQ(log, (ProbeLog{"fixed doLayout", "leaf doLayout"}));
    EXPECT_TRUE(leaf->isValid());
}

TEST(ContainerTest, SetLayoutOffersEveryChildToTheNewLayoutOnly)
{
    ProbeLog log;
    util::AutoRef h1, h2, h3, h4, h5;
    auto* box = owned(h1, new ProbeContainer("box", &log));
    owned(h2, new Probe("a", &log));
    owned(h3, new Probe("b", &log));
    // The holder gives back the base type, so the probe has to be cast to a component again.
    box->add(static_cast<ui::Component*>(h2.getPointer()));
    box->add(static_cast<ui::Component*>(h3.getPointer()));
    auto* first = owned(h4, new SpyLayout(&log));
    auto* second = owned(h5, new SpyLayout(&log));
    box->setLayout(first);
    // Setting the same layout again adds no lines. On a real change the old layout gives up every
    // child before the new one is offered any.
    box->setLayout(first);
    box->setLayout(second);
    EXPECT_EQ(log, (ProbeLog{"layout add a", "layout add b", "layout remove a", "layout remove b", "layout add a",
                       "layout add b"}));
    // The box has let go of the old layout, which leaves the holder's reference.
    EXPECT_EQ(first->getRefCount(), 1);
}

// --- painting ---

TEST(ContainerTest, ChildrenPaintBackToFrontClippedToTheirBounds)
{
    ProbeLog log;
    // Larger than the box at 20, 30 with size 100, so what cuts the children below is the box and
    // not the panel.
    TreeHarness tree(200, 200);
    util::AutoRef h1, h2, h3, h4, h5;
    auto* box = owned(h1, new ProbeContainer("box", &log));
    box->setLayout(nullptr);
    tree.add(box);
    box->setBounds(20, 30, 100, 100);
    auto* front = owned(h2, new Probe("front", &log));
    auto* back = owned(h3, new Probe("back", &log));
    auto* outside = owned(h4, new Probe("outside", &log));
    auto* hidden = owned(h5, new Probe("hidden", &log));
    box->add(front);
    box->add(back);
    box->add(outside);
    box->add(hidden);
    front->setBounds(10, 10, 30, 30);
    back->setBounds(80, 80, 40, 40); // reaches past the box
    outside->setBounds(150, 0, 10, 10);
    hidden->setBounds(0, 0, 10, 10);
    hidden->setVisible(false);
    log.clear();

    test::RecordingGraphics& g = tree.paint();
    // Children are painted from the highest index down, so that index 0 ends up on top. outside
    // starts at x = 150 in a box 100 wide, which leaves it no visible area, and hidden is skipped.
    EXPECT_EQ(log, (ProbeLog{"box paint", "back paint", "front paint"}));
    const std::vector<std::string> expected = {
        "fillRect 20 30 100 100", // the box
        "fillRect 100 110 40 40", // back, at its place on the panel
        "fillRect 30 40 30 30",   // front, last
    };
    EXPECT_EQ(g.describe(), expected);
    ASSERT_EQ(g.commands.size(), 3u);
    // back lies at 20 + 80 = 100 and 30 + 80 = 110 on the panel. The box ends at 120 and 130, so
    // 20 by 20 of its 40 by 40 remain. The command itself keeps the full size; just the clip is
    // cut.
    EXPECT_EQ(g.commands[1].clip, ui::Rectangle(100, 110, 20, 20));
    EXPECT_TRUE(g.commands[1].clipEnabled);
    EXPECT_EQ(g.commands[2].clip, ui::Rectangle(30, 40, 30, 30));
}

// A child whose paint takes its front sibling out of the same parent, and a sibling that says
// when it goes.
class FrontRemover : public Probe {
public:
    using Probe::Probe;

protected:
    // Edits the parent's child list while the parent is walking through it to paint. The checks
    // keep it from removing itself or the last child.
    void paintComponent(ui::Graphics& g) override
    {
        Probe::paintComponent(g);
        ui::Container* parent = getParent();
        if (parent != nullptr && parent->getComponentCount() > 1 && parent->getComponent(0) != this) {
            parent->remove(0u);
        }
    }
};

class MortalProbe : public Probe {
public:
    using Probe::Probe;
    // Writes through the pointer without a check, so watch has to be called before the probe can
    // be destroyed, and the flag has to outlive the probe.
    ~MortalProbe() override { *m_gone = true; }
    void watch(bool* gone) { m_gone = gone; }

private:
    bool* m_gone = nullptr;
};

TEST(ContainerTest, AChildThatLeavesWhileASiblingPaintsIsNotPaintedAndGoesAfterThePaint)
{
    ProbeLog log;
    TreeHarness tree(200, 200);
    util::AutoRef h1, h2;
    auto* box = owned(h1, new ProbeContainer("box", &log));
    box->setLayout(nullptr);
    tree.add(box);
    box->setBounds(0, 0, 100, 100);
    bool frontGone = false;
    {
        // The box holds the front child's only reference.
        const auto front = util::Ref<MortalProbe>::adopt(new MortalProbe("front", &log));
        front->watch(&frontGone);
        box->add(front.get());
        front->setBounds(10, 10, 30, 30);
    }
    auto* back = owned(h2, new FrontRemover("back", &log));
    box->add(back);
    back->setBounds(50, 50, 30, 30);
    log.clear();

    test::RecordingGraphics& g = tree.paint();
    // back has the higher index and paints first, taking front out before its turn. There is no
    // paint line for front, although it was a child when the painting began.
    EXPECT_EQ(log, (ProbeLog{"box paint", "back paint", "front removeNotify"}));
    EXPECT_EQ(g.describe(), (std::vector<std::string>{"fillRect 0 0 100 100", "fillRect 50 50 30 30"}));
    // Read after the paint has returned: a reference kept on the child for the duration of the
    // painting must be gone by then.
    EXPECT_TRUE(frontGone);
    ASSERT_EQ(box->getComponentCount(), 1u);
    EXPECT_EQ(box->getComponent(0), back);
}

TEST(ContainerTest, PaintingWithoutClippingClipsChildrenToTheContainersOwnArea)
{
    ProbeLog log;
    util::AutoRef h1, h2, h3;
    auto* box = owned(h1, new ProbeContainer("box", &log));
    box->setLayout(nullptr);
    box->setBounds(50, 50, 100, 100);
    auto* a = owned(h2, new Probe("a", &log));
    auto* b = owned(h3, new Probe("b", &log));
    box->add(a);
    box->add(b);
    a->setBounds(0, 0, 10, 10);
    b->setBounds(20, 0, 10, 10);

    // Painted directly, as a subtree is, with clipping off and a stale stored clip.
    test::RecordingGraphics g;
    // Nothing in the box overlaps this clip. If it were used although clipping is off, both
    // children would be cut to nothing and skipped.
    g.setClip(ui::Rectangle(500, 500, 1, 1));
    // Called without a panel around it, so nothing is moved by the box's position: the commands
    // start at 0, 0 and not at 50, 50.
    box->paint(g);
    EXPECT_EQ(g.describe(), (std::vector<std::string>{"fillRect 0 0 100 100", "fillRect 20 0 10 10", "fillRect 0 0 10 10"}));
    ASSERT_EQ(g.commands.size(), 3u);
    EXPECT_EQ(g.commands[1].clip, ui::Rectangle(20, 0, 10, 10));
    EXPECT_EQ(g.commands[2].clip, ui::Rectangle(0, 0, 10, 10));
    // The children were painted with clipping on, so the switch has to be put back to how the
    // caller had it.
    EXPECT_FALSE(g.isClipEnabled());
}

// Paints itself, then leaves the graphics moved, clipped and coloured.
class MessyContainer : public ProbeContainer {
public:
    using ProbeContainer::ProbeContainer;

protected:
    // None of these changes may reach the border or the children, so the container has to restore
    // the graphics after its own painting.
    void paintComponent(ui::Graphics& g) override
    {
        ProbeContainer::paintComponent(g);
        g.translate(7, 7);
        g.setClipEnabled(true);
        g.setClip(0, 0, 1, 1);
        g.setLineWidth(9.0f);
        g.setColor(ui::Color(0.0f, 1.0f, 0.0f));
    }
};

TEST(ContainerTest, ComponentBorderAndChildrenEachStartFromTheSavedState)
{
    ProbeLog log;
    TreeHarness tree;
    util::AutoRef h1, h2;
    auto* box = owned(h1, new MessyContainer("box", &log));
    box->setLayout(nullptr);
    tree.add(box);
    box->setBounds(10, 10, 50, 40);
    auto* border = new ui::LineBorder(ui::Color(1.0f, 0.0f, 0.0f), 2);
    box->setBorder(border);
    util::release(border);
    auto* child = owned(h2, new Probe("child", &log, 10, 10));
    box->add(child);
    child->setLocation(5, 5);
    child->setForegroundColor(ui::Color(0.0f, 0.0f, 1.0f));

    test::RecordingGraphics& g = tree.paint();
    // The border is back at the box's 10, 10 and the child at 10 + 5 = 15. With the translation
    // left in place they would be at 17 and 22. The border's width of 2 doesn't push the child
    // inward, since its location was set directly.
    EXPECT_EQ(g.describe(),
        (std::vector<std::string>{"fillRect 10 10 50 40", "drawRect 10 10 50 40", "fillRect 15 15 10 10"}));
    ASSERT_EQ(g.commands.size(), 3u);
    EXPECT_EQ(g.commands[1].lineWidth, 2.0f);
    EXPECT_TRUE(g.commands[1].color == ui::Color(1.0f, 0.0f, 0.0f));
    // The child gets its own foreground colour and its bounds as the clip.
    EXPECT_TRUE(g.commands[2].color == ui::Color(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(g.commands[2].clip, ui::Rectangle(15, 15, 10, 10));
}

TEST(ContainerTest, InvisibleContainersPaintNothingNotEvenTheirBorder)
{
    ProbeLog log;
    TreeHarness tree;
    util::AutoRef h1, h2;
    auto* box = owned(h1, new ProbeContainer("box", &log));
    box->setLayout(nullptr);
    tree.add(box);
    box->setBounds(0, 0, 50, 50);
    auto* border = new ui::LineBorder(ui::Color(1.0f, 0.0f, 0.0f), 2);
    box->setBorder(border);
    util::release(border);
    auto* child = owned(h2, new Probe("child", &log, 10, 10));
    box->add(child);

    // Shows first that the box, its border and its child are all painted while visible; otherwise
    // the empty result below would prove nothing.
    EXPECT_EQ(tree.paint().describe(),
        (std::vector<std::string>{"fillRect 0 0 50 50", "drawRect 0 0 50 50", "fillRect 0 0 10 10"}));
    box->setVisible(false);
    // Hiding the box silences the child too, though the child itself is still visible. The empty
    // list also relies on each paint starting a new recording.
    EXPECT_TRUE(tree.paint().commands.empty());
}

} // namespace
