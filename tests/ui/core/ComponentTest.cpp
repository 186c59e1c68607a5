/*
 * Exercises a component first on its own and then inside a small tree built by the harness, whose
 * global object records repaint and layout requests. Listeners and delegates defined here write
 * what they are told into logs, which the tests compare with the expected order. Tests that count
 * requests clear the records after the set-up, because adding a component or giving it bounds can
 * leave entries too. Ownership is part of what is tested: new gives the caller one reference,
 * containers and setters take their own, and the caller's must be given up separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/ComponentEvent.h"
#include "ui/core/ComponentUi.h"
#include "ui/core/EmptyBorder.h"
#include "ui/core/FocusEvent.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/MouseWheelEvent.h"
#include "ui/core/PropertyChangeEvent.h"
#include "ui/core/PropertyChangeListener.h"
#include "ui/graphics/Font.h"
#include "util/AutoRef.h"

namespace {

using test::Probe;
using test::ProbeLog;
using test::TreeHarness;

// Records component events with the bounds the listener saw.
class BoundsListener : public ui::ComponentListener {
public:
    void componentHidden(ui::ComponentEvent&) override { log.push_back("hidden"); }
    void componentMoved(ui::ComponentEvent& e) override { record("moved", e); }
    void componentResized(ui::ComponentEvent& e) override { record("resized", e); }
    void componentShown(ui::ComponentEvent&) override { log.push_back("shown"); }
    std::vector<std::string> log;
    std::vector<ui::Rectangle> seen;

private:
    // Asks the component for its bounds during the delivery, which shows whether the new bounds
    // were already stored when the listener ran. Only moves and resizes add to seen, so seen can
    // be shorter than log.
    void record(const char* what, ui::ComponentEvent& e)
    {
        log.push_back(what);
        seen.push_back(e.getComponent()->getBounds());
    }
};

TEST(ComponentTest, NewComponentHasTheDocumentedDefaults)
{
    util::AutoRef holder;
    auto* c = new ui::Component();
    // The holder takes its own reference first, raising the count from 1 to 2, and decrRef then
    // gives up the one from new. In the other order the count would reach zero before the holder
    // has it. The holder also cleans up when an ASSERT leaves the test early.
    holder.setPointer(c);
    c->decrRef();

    // Fatal on purpose, since the next lines read through this pointer.
    ASSERT_NE(c->getFont(), nullptr);
    EXPECT_STREQ(c->getFont()->getFamily(), "SansSerif");
    EXPECT_EQ(c->getFont()->getStyle(), 0);
    EXPECT_EQ(c->getFont()->getSize(), 12);
    EXPECT_TRUE(c->getBackgroundColor() == ui::Color(0.93f, 0.93f, 0.93f, 1.0f));
    EXPECT_TRUE(c->getForegroundColor() == ui::Color(0.0f, 0.0f, 0.0f, 1.0f));
    // -129 is ~128 in two's complement: every bit is set except the one worth 128.
    EXPECT_EQ(c->getEventMask(), -129);
    EXPECT_TRUE(c->isEnabled());
    EXPECT_FALSE(c->isFocusable());
    EXPECT_TRUE(c->isOpaque());
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(c->isValid());
    // An unset name reads as an empty string, while an unset tool tip reads as null; callers have
    // to treat the two differently.
    EXPECT_STREQ(c->getName(), "");
    EXPECT_EQ(c->getToolTipText(), nullptr);
    EXPECT_EQ(c->getInsets(), ui::Insets(0, 0, 0, 0));
    EXPECT_EQ(c->getParent(), nullptr);
    EXPECT_TRUE(c->getFocusTraversalKey(ui::FOCUS_TRAVERSAL_DIRECTION_BACKWARD)
        == ui::KeyStroke(ui::KeyEvent::KEY_TAB, '\t', ui::EVENT_MODIFIER_SHIFT));
    EXPECT_TRUE(c->getFocusTraversalKey(ui::FOCUS_TRAVERSAL_DIRECTION_FORWARD)
        == ui::KeyStroke(ui::KeyEvent::KEY_TAB, '\t', 0));
}

TEST(ComponentTest, SetBoundsSendsMovedAndResizedWithTheNewBounds)
{
    // Every case starts from 1, 2, 10, 20. An equal rectangle sends nothing, and a change of both
    // place and size sends moved before resized. Going from y = 2 to 2.5 counts as a move although
    // both truncate to 2, so the comparison must use the doubles.
    struct Case {
        ui::Rectangle to;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {ui::Rectangle(1, 2, 10, 20), {}},
        {ui::Rectangle(5, 2, 10, 20), {"moved"}},
        {ui::Rectangle(1.0, 2.5, 10.0, 20.0), {"moved"}},
        {ui::Rectangle(1, 2, 11, 20), {"resized"}},
        {ui::Rectangle(0, 0, 0, 0), {"moved", "resized"}},
    };
    for (const Case& c : cases) {
        ui::Component component;
        // Set before the listener is added, so that this first change stays out of the log.
        component.setBounds(ui::Rectangle(1, 2, 10, 20));
        BoundsListener listener;
        component.addComponentListener(&listener);
        component.setBounds(c.to);
        EXPECT_EQ(listener.log, c.events);
        // Both events must already see the complete new rectangle. A component that stored the
        // position, sent moved and only then stored the size would fail the last case.
        for (const ui::Rectangle& seen : listener.seen) {
            EXPECT_EQ(seen, c.to);
        }
        // The listener is declared after the component and so is destroyed first; it must be off
        // the list by then.
        component.removeComponentListener(&listener);
    }
}

TEST(ComponentTest, IntegerGeometryTruncatesAndSetSizeMovesToTheWholeLocation)
{
    ui::Component c;
    c.setLocation(ui::Point(10.6, 3.2));
    EXPECT_EQ(c.getLocation().x, 10.0);
    EXPECT_EQ(c.getLocation().y, 3.0);
    // setSize goes by the truncated location: the stored 10.6 and 3.2 become 10 and 3, and the
    // fractions are lost for good.
    c.setSize(20, 20);
    EXPECT_EQ(c.getBounds(), ui::Rectangle(10, 3, 20, 20));
    // Truncation goes toward zero and a negative size isn't clamped: -2.9 reads as -2, not -3 or
    // 0.
    c.setBounds(ui::Rectangle(0.0, 0.0, 7.9, -2.9));
    EXPECT_EQ(c.getWidth(), 7);
    EXPECT_EQ(c.getHeight(), -2);
}

TEST(ComponentTest, OutsideAPanelNothingIsReportedAndNothingBecomesValid)
{
    // The component is never added to this tree. The harness is here to show that none of the
    // calls below reach its services.
    TreeHarness tree;
    ui::Component c;
    c.setBounds(0, 0, 10, 10);
    // Makes the component focusable, so that the refused focus request below comes from the
    // missing panel and not from the default of not being focusable.
    c.setFocusable(true);
    c.repaint();
    c.revalidate();
    c.validate();
    EXPECT_FALSE(c.isDisplayable());
    EXPECT_FALSE(c.isValid());
    EXPECT_FALSE(c.requestFocusInWindow());
    EXPECT_EQ(c.getGlobal(), nullptr);
    EXPECT_EQ(c.getGraphics(), nullptr);
    EXPECT_TRUE(tree.global().dirtyRegions.empty());
    EXPECT_TRUE(tree.global().invalidComponents.empty());
}

TEST(ComponentTest, InsideAPanelRepaintAndRevalidateReachTheServices)
{
    TreeHarness tree;
    util::AutoRef holder;
    auto* c = new ui::Component();
    holder.setPointer(c);
    c->decrRef();
    tree.add(c);
    c->setBounds(ui::Rectangle(3.5, 4.0, 20.7, 10.0));
    // Drops the requests that adding the component and setting its bounds have caused.
    tree.global().clear();

    c->repaint();
    ASSERT_EQ(tree.global().dirtyRegions.size(), 1u);
    EXPECT_EQ(tree.global().dirtyRegions[0].component, c);
    // The region is in the component's own coordinates, so it starts at 0, 0 and not at 3.5, 4.
    // The width of 20.7 is truncated to 20.
    EXPECT_EQ(tree.global().dirtyRegions[0].region, ui::Rectangle(0, 0, 20, 10));

    c->revalidate();
    ASSERT_EQ(tree.global().invalidComponents.size(), 1u);
    // The request is queued for the root and not for the component that asked, and everything from
    // the component up to the root turns invalid.
    EXPECT_EQ(tree.global().invalidComponents[0], &tree.root());
    EXPECT_FALSE(c->isValid());
    EXPECT_FALSE(tree.root().isValid());
    // revalidate only marks and queues. The components become valid again when the queued layout
    // is run.
    tree.validate();
    EXPECT_TRUE(c->isValid());
    EXPECT_TRUE(tree.root().isValid());
}

TEST(ComponentTest, SizeSettersRevalidateOnlyOnAChange)
{
    TreeHarness tree;
    util::AutoRef holder;
    auto* c = new ui::Component();
    holder.setPointer(c);
    c->decrRef();
    tree.add(c);
    tree.global().clear();

    // Nothing was set, so clearing changes nothing and must not ask for a layout.
    c->clearPreferredSize();
    EXPECT_TRUE(tree.global().invalidComponents.empty());
    c->setPreferredSize(30, 40);
    // The same size through the double overload is no change, so the two calls leave one request.
    c->setPreferredSize(ui::Dimension(30.0, 40.0));
    EXPECT_EQ(tree.global().invalidComponents.size(), 1u);
    c->clearPreferredSize();
    EXPECT_EQ(tree.global().invalidComponents.size(), 2u);
    c->setMinimumSize(1, 1);
    c->setMinimumSize(1, 1);
    c->setMaximumSize(9, 9);
    c->setMaximumSize(9, 9);
    // The list is never cleared in between: 2 so far, plus one for the first minimum size and one
    // for the first maximum size. A request is recorded although the component is already invalid
    // from the earlier ones.
    EXPECT_EQ(tree.global().invalidComponents.size(), 4u);
}

// Supplies a preferred size and nothing else. The test can then tell whether the minimum and
// maximum sizes fall back to it.
class FixedUi : public ui::ComponentUi {
public:
    ui::Dimension getPreferredSize(ui::Component&) override { return ui::Dimension(11, 12); }
};

TEST(ComponentTest, SizeHintsComeFromSetValuesThenTheDelegateThenThePreferredSize)
{
    ui::Component plain;
    // Without a set value or a delegate the hint is an empty size.
    EXPECT_EQ(plain.getPreferredSize(), ui::Dimension(0, 0));
    EXPECT_EQ(plain.getMinimumSize(), ui::Dimension(0, 0));
    plain.setPreferredSize(5, 6);
    EXPECT_EQ(plain.getMinimumSize(), ui::Dimension(5, 6));
    EXPECT_EQ(plain.getMaximumSize(), ui::Dimension(5, 6));

    ui::Component withUi;
    // A local called ui does not get in the way of ui::Dimension below, because a name in front of
    // :: is looked up without regard to variables.
    util::AutoRef ui(new FixedUi());
    ui.getPointer()->decrRef();
    withUi.setUi(static_cast<FixedUi*>(ui.getPointer()));
    EXPECT_EQ(withUi.getPreferredSize(), ui::Dimension(11, 12));
    EXPECT_EQ(withUi.getMinimumSize(), ui::Dimension(11, 12));
    EXPECT_EQ(withUi.getMaximumSize(), ui::Dimension(11, 12));
    withUi.setMinimumSize(1, 2);
    withUi.setMaximumSize(100, 200);
    // A set value wins over the delegate's 11 by 12 and keeps its fractions. Clearing it further
    // down brings the delegate's answer back.
    withUi.setPreferredSize(ui::Dimension(50.5, 60.5));
    EXPECT_EQ(withUi.getMinimumSize(), ui::Dimension(1, 2));
    EXPECT_EQ(withUi.getMaximumSize(), ui::Dimension(100, 200));
    EXPECT_EQ(withUi.getPreferredSize(), ui::Dimension(50.5, 60.5));
    EXPECT_TRUE(withUi.isPreferredSizeSet());
    withUi.clearPreferredSize();
    EXPECT_EQ(withUi.getPreferredSize(), ui::Dimension(11, 12));
    withUi.setUi(nullptr);
}

// Checks, while the "font" change is delivered, that the component's font is alive and held.
class FontChecker : public ui::PropertyChangeListener {
public:
    // The test keeps one reference on each new font, so a count of 2 or more means the component
    // holds one as well. The flag is overwritten on each call and ends with the result of the last
    // delivery.
    void propertyChange(ui::PropertyChangeEvent& event) override
    {
        ++calls;
        auto* c = static_cast<ui::Component*>(event.getSource());
        ui::Font* now = c->getFont();
        heldDuringDelivery = now != nullptr && now->getRefCount() >= 2;
        if (replacement != nullptr) {
            ui::Font* next = replacement;
            // Cleared before setFont, because that call delivers another font change to this same
            // listener. Left in place, the replacement would be set again from inside its own
            // delivery.
            replacement = nullptr;
            c->setFont(next);
        }
    }
    int calls = 0;
    bool heldDuringDelivery = false;
    // Borrowed without a reference; the test keeps the font alive.
    ui::Font* replacement = nullptr;
};

TEST(ComponentTest, SetFontHoldsTheNewFontBeforeListenersRun)
{
    ui::Component c;
    FontChecker checker;
    c.addPropertyChangeListener(&checker);
    // Setting the font the component already has must not notify anyone.
    ui::Font* same = c.getFont();
    c.setFont(same);
    EXPECT_EQ(checker.calls, 0);

    auto* bold = new ui::Font("SansSerif", ui::FONT_STYLE_BOLD, 14);
    auto* big = new ui::Font("Serif", 0, 30);
    checker.replacement = big;
    // Setting bold delivers the first change, in which the checker sets big, and that delivers the
    // second. When the outer call returns, it must not put bold back.
    c.setFont(bold);
    // Our reference is the only other one on each font.
    EXPECT_TRUE(checker.heldDuringDelivery);
    EXPECT_EQ(checker.calls, 2);
    EXPECT_EQ(c.getFont(), big);
    // The component has let go of bold, so just the test's reference is left, while big has the
    // test's and the component's.
    EXPECT_EQ(bold->getRefCount(), 1);
    EXPECT_EQ(big->getRefCount(), 2);
    util::release(bold);
    util::release(big);
    c.removePropertyChangeListener(&checker);
}

// Logs when a component takes the delegate on and when it lets it go. The log is borrowed and has
// to outlive the component too, since destroying the component also writes to it.
class InstallLog : public ui::ComponentUi {
public:
    explicit InstallLog(std::vector<std::string>* log, const char* name) : m_log(log), m_name(name) {}
    void installUi(ui::Component&) override { m_log->push_back(m_name + " install"); }
    void uninstallUi(ui::Component&) override { m_log->push_back(m_name + " uninstall"); }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

TEST(ComponentTest, SetUiUninstallsTheOldDelegateBeforeInstallingTheNew)
{
    std::vector<std::string> log;
    auto* a = new InstallLog(&log, "a");
    auto* b = new InstallLog(&log, "b");
    {
        // Lives in an inner scope so that its destructor runs before the log is compared: the
        // final "b uninstall" comes from there.
        ui::Component c;
        c.setUi(a);
        // Setting the same delegate again adds no line, neither an uninstall nor a second install.
        c.setUi(a);
        c.setUi(b);
        EXPECT_EQ(c.getUi(), b);
        // The component has dropped its reference on the old delegate and holds one on the new,
        // next to the test's own.
        EXPECT_EQ(a->getRefCount(), 1);
        EXPECT_EQ(b->getRefCount(), 2);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a install", "a uninstall", "b install", "b uninstall"}));
    EXPECT_EQ(b->getRefCount(), 1);
    util::release(a);
    util::release(b);
}

// --- events ---

class MouseLog : public ui::MouseListener, public ui::MouseMotionListener, public ui::MouseWheelListener {
public:
    void mouseClicked(ui::MouseEvent& e) override { add("clicked", e); }
    void mouseEntered(ui::MouseEvent& e) override { add("entered", e); }
    void mouseExited(ui::MouseEvent& e) override { add("exited", e); }
    void mousePressed(ui::MouseEvent& e) override { add("pressed", e); }
    void mouseReleased(ui::MouseEvent& e) override { add("released", e); }
    void mouseDragged(ui::MouseEvent& e) override { add("dragged", e); }
    void mouseMoved(ui::MouseEvent& e) override { add("moved", e); }
    void mouseWheelMoved(ui::MouseWheelEvent& e) override { add("wheel", e); }
    std::vector<std::string> log;
    std::vector<ui::Object*> sources;

private:
    // Wheel events come through here as well, since they are mouse events. The sources are plain
    // pointers kept for comparison and hold no reference.
    void add(const char* what, ui::MouseEvent& e)
    {
        log.push_back(what);
        sources.push_back(e.getSource());
    }
};

TEST(ComponentTest, MouseEventsClimbToTheParentButMotionEventsDoNot)
{
    ProbeLog plog;
    test::TreeHarness tree;
    auto* parent = new test::ProbeContainer("parent", &plog);
    auto* child = new Probe("child", &plog, 10, 10);
    tree.add(parent);
    parent->add(child);
    MouseLog parentLog;
    parent->addMouseListener(&parentLog);
    parent->addMouseMotionListener(&parentLog);

    // The child has no listener, so the press goes on to the parent. The event still names the
    // child as its source when the parent's listener gets it.
    ui::MouseEvent press(child, ui::MOUSE_EVENT_TYPE_PRESSED, 0.0, 0, 1, 2, 1, false);
    child->dispatch(press);
    // The parent does have a motion listener, so its silence shows that moves stay with the child.
    ui::MouseEvent move(child, ui::MOUSE_EVENT_TYPE_MOVED, 0.0, 0, 1, 2, 0, false);
    child->dispatch(move);
    EXPECT_EQ(parentLog.log, std::vector<std::string>{"pressed"});
    EXPECT_EQ(parentLog.sources, std::vector<ui::Object*>{child});

    // A consumed press stays with the child.
    MouseLog childLog;
    struct Consumer : ui::MouseListener {
        void mouseClicked(ui::MouseEvent& e) override { e.consume(); }
        void mouseEntered(ui::MouseEvent& e) override { e.consume(); }
        void mouseExited(ui::MouseEvent& e) override { e.consume(); }
        void mousePressed(ui::MouseEvent& e) override { e.consume(); }
        void mouseReleased(ui::MouseEvent& e) override { e.consume(); }
    } consumer;
    child->addMouseListener(&consumer);
    // The child's own listener consumes this release before it can climb, so the parent's log
    // still holds just the earlier press.
    ui::MouseEvent release(child, ui::MOUSE_EVENT_TYPE_RELEASED, 0.0, 0, 1, 2, 1, false);
    child->dispatch(release);
    EXPECT_EQ(parentLog.log, std::vector<std::string>{"pressed"});
    // The consumer is a local and goes away before the tree does, while the child stays in the
    // tree until then.
    child->removeMouseListener(&consumer);
    util::release(child);
    util::release(parent);
}

TEST(ComponentTest, WheelEventsClimbToTheNearestAncestorThatTakesThem)
{
    ProbeLog plog;
    auto* outer = new test::ProbeContainer("outer", &plog);
    auto* middle = new test::ProbeContainer("middle", &plog);
    auto* leaf = new Probe("leaf", &plog);
    // This chain is never put into a panel; wheel events climb through parents alone and don't
    // need a displayable tree.
    outer->add(middle);
    middle->add(leaf);
    MouseLog outerLog;
    MouseLog middleLog;
    outer->addMouseWheelListener(&outerLog);

    // Neither leaf nor middle takes wheel events at this point, so the event passes both and
    // reaches outer.
    ui::MouseWheelEvent wheel(leaf, 0.0, 0, 0, 0, ui::SCROLL_TYPE_WHEEL, 1, 1);
    leaf->dispatch(wheel);
    EXPECT_EQ(outerLog.log, std::vector<std::string>{"wheel"});

    // With the mask set, the middle container takes it even without listeners.
    middle->enableEvents(ui::MOUSE_WHEEL_EVENT_MASK);
    ui::MouseWheelEvent again(leaf, 0.0, 0, 0, 0, ui::SCROLL_TYPE_WHEEL, 1, 1);
    leaf->dispatch(again);
    // Still one entry: middle now stops the event, although the count below shows that it has no
    // wheel listener.
    EXPECT_EQ(outerLog.log, std::vector<std::string>{"wheel"});
    outer->removeMouseWheelListener(&outerLog);
    EXPECT_EQ(middle->getMouseWheelListenerCount(), 0u);
    // The parents still hold leaf and middle here. The last release, on outer, takes the whole
    // chain down.
    util::release(leaf);
    util::release(middle);
    util::release(outer);
}

// Counts how often the two hooks are reached and opens processEvent to the test. The hooks don't
// call the base class, yet the listeners are still expected to hear every event, so the listeners
// must be served outside the hooks.
class KeyHooks : public ui::Component {
public:
    void dispatch(ui::Event& e) { processEvent(e); }
    int keyHook = 0;
    int focusHook = 0;

protected:
    void processKeyEvent(ui::KeyEvent&) override { ++keyHook; }
    void processFocusEvent(ui::FocusEvent&) override { ++focusHook; }
};

// Consumes presses and nothing else, which lets one run compare consumed and unconsumed events.
class KeyConsumer : public ui::KeyListener, public ui::FocusListener {
public:
    void keyPressed(ui::KeyEvent& e) override { e.consume(); log.push_back("pressed"); }
    void keyReleased(ui::KeyEvent&) override { log.push_back("released"); }
    void keyTyped(ui::KeyEvent&) override { log.push_back("typed"); }
    void focusGained(ui::FocusEvent&) override { log.push_back("gained"); }
    void focusLost(ui::FocusEvent&) override { log.push_back("lost"); }
    std::vector<std::string> log;
};

TEST(ComponentTest, ConsumedKeyEventsSkipTheHookAndFocusEventsAlwaysReachIt)
{
    KeyHooks c;
    KeyConsumer listener;
    c.addKeyListener(&listener);
    c.addFocusListener(&listener);
    ui::KeyEvent press(&c, ui::KEY_EVENT_TYPE_PRESSED, 0.0, 0, ui::KeyEvent::KEY_A, 'a');
    ui::KeyEvent typed(&c, ui::KEY_EVENT_TYPE_TYPED, 0.0, 0, ui::KeyEvent::KEY_A, 'a');
    ui::KeyEvent released(&c, ui::KEY_EVENT_TYPE_RELEASED, 0.0, 0, ui::KeyEvent::KEY_A, 'a');
    ui::FocusEvent gained(&c, ui::FOCUS_EVENT_TYPE_GAINED);
    ui::FocusEvent lost(&c, ui::FOCUS_EVENT_TYPE_LOST);
    for (ui::Event* e : std::vector<ui::Event*>{&press, &typed, &released, &gained, &lost}) {
        c.dispatch(*e);
    }
    EXPECT_EQ(listener.log, (std::vector<std::string>{"pressed", "typed", "released", "gained", "lost"}));
    // Three key events were sent and the press was consumed, which leaves typed and released for
    // the hook. Both focus events reach theirs.
    EXPECT_EQ(c.keyHook, 2);
    EXPECT_EQ(c.focusHook, 2);
    c.removeKeyListener(&listener);
    c.removeFocusListener(&listener);
}

// Takes the component out of its parent from inside a delivery, then leaves itself.
class Remover : public ui::ComponentListener, public ui::MouseListener {
public:
    void componentHidden(ui::ComponentEvent&) override {}
    void componentMoved(ui::ComponentEvent& e) override { detach(e.getComponent()); }
    void componentResized(ui::ComponentEvent&) override { ++resized; }
    void componentShown(ui::ComponentEvent&) override {}
    void mouseClicked(ui::MouseEvent&) override {}
    void mouseEntered(ui::MouseEvent&) override {}
    void mouseExited(ui::MouseEvent&) override {}
    void mousePressed(ui::MouseEvent& e) override { detach(e.getComponent()); }
    void mouseReleased(ui::MouseEvent&) override {}
    int resized = 0;

private:
    // Leaves the listener lists first and the tree last, because remove may drop the last
    // reference and the component must not be touched here afterwards. It was registered for one
    // kind of event at a time, so removing it from the other list has to be harmless.
    void detach(ui::Component* c)
    {
        c->removeComponentListener(this);
        c->removeMouseListener(this);
        if (c->getParent() != nullptr) {
            c->getParent()->remove(c);
        }
    }
};

TEST(ComponentTest, ListenersMayRemoveThemselvesAndTheirComponentDuringDelivery)
{
    test::TreeHarness tree;
    auto* moved = new ui::Component();
    tree.add(moved);
    util::release(moved);
    Remover remover;
    moved->addComponentListener(&remover);
    // The tree holds the only reference: the listener's removal must not free it under setBounds.
    moved->setBounds(5, 5, 10, 10);
    EXPECT_EQ(tree.root().getComponentCount(), 0u);

    ProbeLog plog;
    auto* pressed = new Probe("pressed", &plog);
    tree.add(pressed);
    util::release(pressed);
    pressed->addMouseListener(&remover);
    ui::MouseEvent press(pressed, ui::MOUSE_EVENT_TYPE_PRESSED, 0.0, 0, 1, 1, 1, false);
    // The same for a mouse event: the press isn't consumed, so after the listener returns,
    // dispatch has still to decide about the parent the component has just left.
    pressed->dispatch(press);
    EXPECT_EQ(tree.root().getComponentCount(), 0u);
}

TEST(ComponentTest, VisibilityAndEnablementRepaintOnlyOnAChange)
{
    test::TreeHarness tree;
    auto* c = new ui::Component();
    tree.add(c);
    c->setBounds(0, 0, 10, 10);
    tree.global().clear();
    // These four calls repeat the values the component already has, so no repaint may follow.
    c->setEnabled(true);
    c->setVisible(true);
    c->setFocusable(false);
    c->setOpaque(true);
    EXPECT_TRUE(tree.global().dirtyRegions.empty());
    c->setEnabled(false);
    EXPECT_EQ(tree.global().dirtyRegions.size(), 1u);
    // Disabling changes the look but not the layout. Hiding, below, also asks for a layout, since
    // the space is free to be used.
    EXPECT_TRUE(tree.global().invalidComponents.empty());
    c->setVisible(false);
    EXPECT_EQ(tree.global().dirtyRegions.size(), 2u);
    EXPECT_EQ(tree.global().invalidComponents.size(), 1u);
    util::release(c);
}

TEST(ComponentTest, FocusRequestsNeedADisplayableFocusableVisibleComponent)
{
    test::TreeHarness tree;
    auto* c = new ui::Component();
    tree.add(c);
    // A new component is not focusable, so being in the tree is not enough.
    EXPECT_FALSE(c->requestFocusInWindow());
    c->setFocusable(true);
    c->setEnabled(false);
    // The component is disabled at this point: being enabled is no condition for taking the focus.
    EXPECT_TRUE(c->requestFocusInWindow());
    EXPECT_TRUE(c->hasFocus());
    c->setVisible(false);
    // Takes away the focus won above; otherwise hasFocus below could be true from the earlier
    // request.
    tree.global().focus().setFocusOwner(nullptr);
    EXPECT_FALSE(c->requestFocusInWindow());
    EXPECT_FALSE(c->hasFocus());
    util::release(c);
}

TEST(ComponentTest, FontMetricsComeFromTheGraphicsWhenDisplayable)
{
    test::TreeHarness tree;
    auto* c = new ui::Component();
    const ui::FontMetrics outside = c->getFontMetrics(*c->getFont());
    // Outside a panel the real measurements depend on the font, so the test asks just for positive
    // values. Inside, five characters of 7 make exactly 35.
    EXPECT_GT(outside.getAscent(), 0);
    EXPECT_GT(outside.stringWidth("Level"), 0);
    tree.add(c);
    // The harness's graphics measures every character 7 wide.
    EXPECT_EQ(c->getFontMetrics(*c->getFont()).stringWidth("Level"), 35);
    util::release(c);
}

TEST(ComponentTest, ToolTipTextIsCopiedAndClearedByNull)
{
    ui::Component c;
    std::string text = "Peak hold";
    c.setToolTipText(text.c_str());
    // Changes the caller's buffer after the call. A component that had kept the pointer would no
    // longer show the old text.
    text = "changed";
    EXPECT_STREQ(c.getToolTipText(), "Peak hold");
    c.setToolTipText(nullptr);
    EXPECT_EQ(c.getToolTipText(), nullptr);
    // A null name turns into an empty string, unlike a null tool tip, which stays null.
    c.setName(nullptr);
    EXPECT_STREQ(c.getName(), "");
}

} // namespace
