/*
 * Drives mouse, wheel, key and focus events through the dispatcher of a small component tree and
 * compares what the listeners saw with an expected log. The fixture's helpers send events in root
 * coordinates, recorders attached to the components turn each delivery into a line of text, and
 * one shared log keeps the order across components. Hooks in the recorders change the tree or the
 * focus in the middle of a dispatch, which tests how the dispatcher and the focus manager cope
 * with listeners that re-enter them. Tests often clear the log after their setup, so the expected
 * lines cover just the step under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/EventDispatcher.h"
#include "ui/core/FocusEvent.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/MouseAdapter.h"
#include "ui/core/MouseEvent.h"
#include "ui/core/MouseWheelEvent.h"
#include "ui/core/MouseWheelListener.h"
#include "util/AutoRef.h"

namespace {

using Log = std::vector<std::string>;

std::string nameOf(const ui::Component* c) { return c != nullptr ? c->getName() : "-"; }

// Logs the events made for its component as "<name> <what> <x>,<y>" (mouse; those that climb
// from children are left out), "<name> key <id>" or "<name> gained|lost <opposite>", and wheel
// events as "<name> wheel <source> <rotation>"; runs a hook after each.
class Recorder : public ui::MouseListener, public ui::MouseMotionListener, public ui::MouseWheelListener,
                 public ui::KeyListener, public ui::FocusListener {
public:
    // The name is copied here, so it must be set on the component beforehand. Later the component
    // pointer is compared but not dereferenced, which lets a recorder outlive a component that a
    // test removes.
    Recorder(ui::Component& component, Log& log) : m_component(&component), m_name(component.getName()), m_log(log)
    {
        component.addMouseListener(this);
        component.addMouseMotionListener(this);
        component.addKeyListener(this);
        component.addFocusListener(this);
    }

    // Wheel listening is kept out of the constructor because the wheel event goes to the nearest
    // component that listens. A test therefore chooses which component that is.
    void listenToWheel(ui::Component& component) { component.addMouseWheelListener(this); }

    void mouseClicked(ui::MouseEvent& e) override { mouse("clicked", e); }
    void mouseEntered(ui::MouseEvent& e) override { mouse("entered", e); }
    void mouseExited(ui::MouseEvent& e) override { mouse("exited", e); }
    void mousePressed(ui::MouseEvent& e) override { mouse("pressed", e); }
    void mouseReleased(ui::MouseEvent& e) override { mouse("released", e); }
    void mouseDragged(ui::MouseEvent& e) override { mouse("dragged", e); }
    void mouseMoved(ui::MouseEvent& e) override { mouse("moved", e); }
    void mouseWheelMoved(ui::MouseWheelEvent& e) override
    {
        // The event's own component is logged next to the listener's name, so an event that
        // climbed from C to P reads "P wheel C -2".
        record(m_name + " wheel " + nameOf(e.getComponent()) + " " + std::to_string(e.getWheelRotation()));
        if (consume) {
            e.consume();
        }
    }
    void keyPressed(ui::KeyEvent& e) override { key(e); }
    void keyReleased(ui::KeyEvent& e) override { key(e); }
    void keyTyped(ui::KeyEvent& e) override { key(e); }
    void focusGained(ui::FocusEvent& e) override { record(m_name + " gained " + nameOf(e.getOppositeComponent())); }
    void focusLost(ui::FocusEvent& e) override { record(m_name + " lost " + nameOf(e.getOppositeComponent())); }

    std::function<void(const std::string&)> hook;
    bool consume = false;

private:
    void mouse(const char* what, ui::MouseEvent& e)
    {
        if (e.getComponent() != m_component) {
            return;
        }
        if (consume) {
            e.consume();
        }
        record(m_name + " " + what + " " + std::to_string(e.getX()) + "," + std::to_string(e.getY()));
    }
    void key(ui::KeyEvent& e)
    {
        if (consume) {
            e.consume();
        }
        record(m_name + " key " + std::to_string(e.getId()));
    }
    void record(const std::string& line)
    {
        // The line is stored before the hook runs, so events that the hook causes are logged after
        // the one that triggered it.
        m_log.push_back(line);
        if (hook) {
            hook(line);
        }
    }

    const ui::Component* m_component;
    std::string m_name;
    Log& m_log;
};

// A tree 400 x 300 with A (10, 10, 50 x 50) and B (100, 10, 50 x 50) in the root, each recorded.
struct DispatcherTest : testing::Test {
    DispatcherTest()
    {
        tree.root().setName("root");
        a = add("A", 10, 10);
        b = add("B", 100, 10);
        rootRecorder = std::make_unique<Recorder>(tree.root(), log);
    }

    ~DispatcherTest() override { recorders.clear(); }

    ui::Component* add(const char* name, int x, int y, ui::Container* parent = nullptr)
    {
        auto* c = new ui::Component();
        c->setName(name);
        c->setBounds(x, y, 50, 50);
        (parent != nullptr ? parent : &tree.root())->add(c);
        // The recorder reads the name in its constructor, so it has to come after setName().
        recorders.push_back(std::make_unique<Recorder>(*c, log));
        // Gives up the creator's reference. The parent's reference keeps the component alive, and
        // the returned pointer is valid only as long as something else holds the component.
        util::release(c);
        return c;
    }

    // Recorders are numbered in the order of the add() calls: 0 is A, 1 is B, and components added
    // by a test follow from 2. The root's recorder is kept apart and has no index.
    Recorder& recorderOf(size_t index) { return *recorders[index]; }

    bool mouse(uint32_t id, int x, int y, uint32_t modifiers = ui::EVENT_MODIFIER_BUTTON1)
    {
        return dispatcher().dispatchMouseEvent(tree.root(), id, 1.0, modifiers, ui::Point(x, y), 1);
    }
    bool motion(uint32_t id, int x, int y)
    {
        // Drags are sent without a button modifier too, so a drag reaches the pressed component
        // through the grab and not through the modifiers.
        return dispatcher().dispatchMouseMotionEvent(tree.root(), id, 1.0, 0, ui::Point(x, y), 0);
    }
    bool key(uint32_t id, int32_t code, uint32_t modifiers = 0, char character = 0)
    {
        return dispatcher().dispatchKeyEvent(tree.root(), id, 1.0, modifiers, code, character);
    }

    ui::EventDispatcher& dispatcher() { return *tree.global().getEventDispatcher(); }
    ui::KeyboardFocusManager& focus() { return tree.global().focus(); }

    test::TreeHarness tree{400, 300};
    // Declared before the recorders, which hold a reference to it, so that it is destroyed after
    // them.
    Log log;
    std::vector<std::unique_ptr<Recorder>> recorders;
    std::unique_ptr<Recorder> rootRecorder;
    ui::Component* a;
    ui::Component* b;
};

// --- hover ---

TEST_F(DispatcherTest, MovingFromOneComponentToAnotherExitsThenEntersEachOnce)
{
    motion(ui::MOUSE_EVENT_TYPE_MOVED, 20, 30);
    motion(ui::MOUSE_EVENT_TYPE_MOVED, 25, 35);
    motion(ui::MOUSE_EVENT_TYPE_MOVED, 120, 20);
    motion(ui::MOUSE_EVENT_TYPE_MOVED, 300, 200);
    // Coordinates are relative to the receiver, also for the component being left: with the
    // pointer at (120, 20) in the root, A at (10, 10) logs 110,10 and B at (100, 10) logs 20,10.
    // The root logs no entered while the pointer is over A or B, because a single component is
    // hovered at a time.
    const Log expected = {"A entered 10,20", "A moved 10,20", "A moved 15,25", "A exited 110,10",
        "B entered 20,10", "B moved 20,10", "B exited 200,190", "root entered 300,200", "root moved 300,200"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(dispatcher().getHoverComponent(), &tree.root());
}

TEST_F(DispatcherTest, EnteredAndExitedReachDisabledComponents)
{
    a->setEnabled(false);
    motion(ui::MOUSE_EVENT_TYPE_MOVED, 20, 30);
    motion(ui::MOUSE_EVENT_TYPE_MOVED, 120, 20);
    // The disabled A is told about the pointer coming and going, but the move over it is not
    // delivered.
    const Log expected = {"A entered 10,20", "A exited 110,10", "B entered 20,10", "B moved 20,10"};
    EXPECT_EQ(log, expected);
}

TEST_F(DispatcherTest, ANewHoverTargetRemovedByTheOldOnesExitListenerIsNotEntered)
{
    motion(ui::MOUSE_EVENT_TYPE_MOVED, 20, 30);
    // The root holds B's only reference: removing it ends B's life once the dispatch lets go.
    recorderOf(0).hook = [&](const std::string& line) {
        if (line.rfind("A exited", 0) == 0) {
            tree.root().remove(b);
        }
    };
    log.clear();
    motion(ui::MOUSE_EVENT_TYPE_MOVED, 120, 20);
    EXPECT_EQ(tree.root().getComponentCount(), 1u);
    // B was the next hover target but has gone, so nothing is hovered until the next motion event
    // enters the root.
    EXPECT_EQ(dispatcher().getHoverComponent(), nullptr);
    // The motion event goes to what is under the pointer now: the root.
    const Log expected = {"A exited 110,10", "root moved 120,20"};
    EXPECT_EQ(log, expected);
    log.clear();
    motion(ui::MOUSE_EVENT_TYPE_MOVED, 121, 20);
    EXPECT_EQ(log, (Log{"root entered 121,20", "root moved 121,20"}));
}

TEST_F(DispatcherTest, AnOldHoverTargetThatRemovesItselfWhileExitingIsForgotten)
{
    motion(ui::MOUSE_EVENT_TYPE_MOVED, 20, 30);
    recorderOf(0).hook = [&](const std::string& line) {
        if (line.rfind("A exited", 0) == 0) {
            tree.root().remove(a);
        }
    };
    log.clear();
    motion(ui::MOUSE_EVENT_TYPE_MOVED, 120, 20);
    EXPECT_EQ(log, (Log{"A exited 110,10", "B entered 20,10", "B moved 20,10"}));
    // The hover has to end on B, even though the old target left the tree while its exit was being
    // delivered.
    EXPECT_EQ(dispatcher().getHoverComponent(), b);
}

TEST_F(DispatcherTest, ComponentsThatDieWhileHoveredGrabbedOrFocusedAreDroppedSilently)
{
    a->setFocusable(true);
    // One press makes A the hover target, the grab target and the focus owner at once, so its
    // death has to clear all three.
    mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 20, 30);
    ASSERT_EQ(dispatcher().getGrabComponent(), a);
    ASSERT_EQ(dispatcher().getHoverComponent(), a);
    ASSERT_EQ(focus().getFocusOwner(), a);
    // Taken out of a tree that is not displayable, A gets no removeNotify and dies at once.
    tree.root().hide();
    log.clear();
    tree.root().remove(a);
    EXPECT_EQ(dispatcher().getGrabComponent(), nullptr);
    EXPECT_EQ(dispatcher().getHoverComponent(), nullptr);
    EXPECT_EQ(focus().getFocusOwner(), nullptr);
    EXPECT_TRUE(log.empty());
    tree.root().show();
    motion(ui::MOUSE_EVENT_TYPE_MOVED, 120, 20);
    // No exit for A comes first: a dead hover target leaves nothing to notify.
    EXPECT_EQ(log, (Log{"B entered 20,10", "B moved 20,10"}));
}

// --- press, drag and release ---

TEST_F(DispatcherTest, TheGrabKeepsDragsAndTheReleaseOnThePressedComponent)
{
    mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 20, 30);
    EXPECT_EQ(dispatcher().getGrabComponent(), a);
    motion(ui::MOUSE_EVENT_TYPE_DRAGGED, 120, 20);
    mouse(ui::MOUSE_EVENT_TYPE_RELEASED, 125, 25);
    EXPECT_EQ(dispatcher().getGrabComponent(), nullptr);
    mouse(ui::MOUSE_EVENT_TYPE_CLICKED, 125, 25);
    // The hover follows the pointer to B during the grab, while drag and release still go to A in
    // A's coordinates, here 120 - 10 = 110 and 125 - 10 = 115. The click comes after the release
    // has ended the grab, so it goes to B.
    const Log expected = {"A entered 10,20", "A pressed 10,20", "A exited 110,10", "B entered 20,10",
        "A dragged 110,10", "A released 115,15", "B clicked 25,15"};
    EXPECT_EQ(log, expected);
}

TEST_F(DispatcherTest, APressOnADisabledComponentChangesNothing)
{
    b->setFocusable(true);
    focus().setFocusOwner(b);
    a->setEnabled(false);
    log.clear();
    EXPECT_FALSE(mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 20, 30));
    EXPECT_EQ(dispatcher().getGrabComponent(), nullptr);
    EXPECT_EQ(focus().getFocusOwner(), b);
    // The hover still changes, but no press is delivered, no grab starts and B keeps the focus it
    // had.
    EXPECT_EQ(log, (Log{"A entered 10,20"}));
}

TEST_F(DispatcherTest, AReleaseEndsTheGrabAlsoWhenTheGrabbedComponentWasDisabled)
{
    mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 20, 30);
    a->setEnabled(false);
    EXPECT_FALSE(mouse(ui::MOUSE_EVENT_TYPE_RELEASED, 120, 20));
    EXPECT_EQ(dispatcher().getGrabComponent(), nullptr);
    // The release at (120, 20) has already moved the hover to B, so the press that follows logs no
    // entered line.
    log.clear();
    // Later events reach what is under the pointer again.
    mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 121, 20);
    EXPECT_EQ(log, (Log{"B pressed 21,10"}));
}

TEST_F(DispatcherTest, APressFocusesAFocusableTargetAndClearsTheFocusOtherwise)
{
    a->setFocusable(true);
    mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 20, 30);
    mouse(ui::MOUSE_EVENT_TYPE_RELEASED, 20, 30);
    EXPECT_EQ(focus().getFocusOwner(), a);
    EXPECT_TRUE(a->hasFocus());
    mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 120, 20);
    EXPECT_EQ(focus().getFocusOwner(), nullptr);
    // The focus moves before the press is delivered, so "gained" and "lost" stand ahead of
    // "pressed". B is not focusable, hence A's loss names no opposite.
    const Log expected = {"A entered 10,20", "A gained -", "A pressed 10,20", "A released 10,20", "A exited 110,10",
        "B entered 20,10", "A lost -", "B pressed 20,10"};
    EXPECT_EQ(log, expected);
}

TEST_F(DispatcherTest, APressedTargetThatItsFocusListenerRemovesStillGetsThePress)
{
    a->setFocusable(true);
    recorderOf(0).hook = [&](const std::string& line) {
        if (line == "A gained -") {
            tree.root().remove(a);
        }
    };
    // The hook drops the tree's reference to A between the focus change and the press, so the
    // dispatch itself has to keep A alive until the press is delivered.
    mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 20, 30);
    EXPECT_EQ(log.back(), "A pressed 10,20");
    // Out of the tree, it lost the focus again.
    EXPECT_EQ(focus().getFocusOwner(), nullptr);
    mouse(ui::MOUSE_EVENT_TYPE_RELEASED, 20, 30);
    EXPECT_EQ(dispatcher().getGrabComponent(), nullptr);
}

TEST_F(DispatcherTest, PopupTriggerAndConsumedAnswer)
{
    struct Case {
        uint32_t modifiers;
        bool trigger;
    };
    const Case cases[] = {
        {ui::EVENT_MODIFIER_BUTTON1, false},
        {ui::EVENT_MODIFIER_BUTTON1 | ui::EVENT_MODIFIER_CONTROL, true},
        {ui::EVENT_MODIFIER_CONTROL, false},
        {ui::EVENT_MODIFIER_BUTTON3, true},
    };
    bool trigger = false;
    struct Probe : ui::MouseAdapter {
        bool* trigger;
        void mousePressed(ui::MouseEvent& e) override { *trigger = e.isPopupTrigger(); }
    } probe;
    probe.trigger = &trigger;
    a->addMouseListener(&probe);
    // The expected answers alternate between false and true, so from the second case on a probe
    // that was not called would leave the previous answer behind and fail.
    for (const Case& c : cases) {
        mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 20, 30, c.modifiers);
        mouse(ui::MOUSE_EVENT_TYPE_RELEASED, 20, 30, c.modifiers);
        EXPECT_EQ(trigger, c.trigger) << c.modifiers;
    }
    // A delivered event that no listener consumes answers false; the release below is consumed by
    // A's recorder and answers true.
    EXPECT_FALSE(mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 20, 30));
    recorderOf(0).consume = true;
    EXPECT_TRUE(mouse(ui::MOUSE_EVENT_TYPE_RELEASED, 20, 30));
}

// --- wheel ---

TEST_F(DispatcherTest, WheelEventsClimbToAnAncestorThatListensAndIgnoreTheGrab)
{
    auto* panel = new ui::Container();
    panel->setName("P");
    // Without a layout, C keeps the bounds that add() gives it.
    panel->setLayout(nullptr);
    panel->setBounds(200, 100, 100, 100);
    tree.root().add(panel);
    Recorder panelRecorder(*panel, log);
    panelRecorder.listenToWheel(*panel);
    panelRecorder.consume = true;
    add("C", 10, 10, panel);
    // Puts the grab on A, so that the wheel event over C shows that the grab does not redirect it.
    mouse(ui::MOUSE_EVENT_TYPE_PRESSED, 20, 30);
    log.clear();
    EXPECT_TRUE(dispatcher().dispatchMouseWheelEvent(tree.root(), 1.0, 0, ui::Point(215, 115), 1, 3, -2));
    // C lies at (210, 110) in the root, so (215, 115) is 5,5 inside it. The hover is updated
    // before the wheel event is delivered, and P receives the event with C still named as its
    // component.
    EXPECT_EQ(log, (Log{"A exited 205,105", "C entered 5,5", "P wheel C -2"}));
    log.clear();
    // Nobody listens above B: nothing consumes it.
    EXPECT_FALSE(dispatcher().dispatchMouseWheelEvent(tree.root(), 1.0, 0, ui::Point(120, 20), 1, 3, 1));
    recorders.back().reset();
    util::release(panel);
}

TEST_F(DispatcherTest, AWheelEventOnADisabledComponentIsDropped)
{
    recorderOf(0).listenToWheel(*a);
    recorderOf(0).consume = true;
    // This first event proves that the listener is attached and consumes, so the false answer
    // below comes from disabling A. It also makes A the hover target, which is why the second
    // event logs nothing at all.
    EXPECT_TRUE(dispatcher().dispatchMouseWheelEvent(tree.root(), 1.0, 0, ui::Point(20, 30), 1, 3, 1));
    a->setEnabled(false);
    log.clear();
    EXPECT_FALSE(dispatcher().dispatchMouseWheelEvent(tree.root(), 1.0, 0, ui::Point(20, 30), 1, 3, 1));
    EXPECT_TRUE(log.empty());
}

// --- keys ---

TEST_F(DispatcherTest, KeyEventsGoToTheFocusOwner)
{
    // Without a focus owner a key event reaches nobody and answers false.
    EXPECT_FALSE(key(ui::KEY_EVENT_TYPE_PRESSED, ui::KeyEvent::KEY_A));
    EXPECT_TRUE(log.empty());
    b->setFocusable(true);
    focus().setFocusOwner(b);
    log.clear();
    EXPECT_FALSE(key(ui::KEY_EVENT_TYPE_PRESSED, ui::KeyEvent::KEY_A));
    recorderOf(1).consume = true;
    EXPECT_TRUE(key(ui::KEY_EVENT_TYPE_TYPED, ui::KeyEvent::KEY_A, 0, 'a'));
    EXPECT_EQ(log, (Log{"B key 16", "B key 18"}));
}

TEST_F(DispatcherTest, ATraversalKeyWithoutCharacterMatchesOnlyItsKeyCodeAndModifiers)
{
    a->setFocusable(true);
    b->setFocusable(true);
    focus().setFocusOwner(a);
    a->setFocusTraversalKey(ui::FOCUS_TRAVERSAL_DIRECTION_FORWARD, ui::KeyStroke(ui::KeyEvent::KEY_F1));
    log.clear();
    // Key presses carry character 0: they must not all match the key.
    EXPECT_FALSE(key(ui::KEY_EVENT_TYPE_PRESSED, ui::KeyEvent::KEY_A));
    EXPECT_EQ(focus().getFocusOwner(), a);
    EXPECT_EQ(log, (Log{"A key 16"}));
    // A press used for traversal answers true although no listener consumed it, and it moves the
    // focus from A to B.
    EXPECT_TRUE(key(ui::KEY_EVENT_TYPE_PRESSED, ui::KeyEvent::KEY_F1));
    EXPECT_EQ(focus().getFocusOwner(), b);
}

// --- traversal ---

// root: A, B, [N: C, (hidden H: D), E], F; every leaf focusable.
struct TraversalTest : DispatcherTest {
    TraversalTest()
    {
        nested = container("N", &tree.root());
        c = add("C", 0, 0, nested);
        hidden = container("H", nested);
        d = add("D", 0, 0, hidden);
        e = add("E", 0, 0, nested);
        f = add("F", 200, 200);
        // D stays visible and focusable itself, so the walk can leave it out only by respecting
        // its hidden parent.
        hidden->setVisible(false);
        for (ui::Component* leaf : {a, b, c, d, e, f}) {
            leaf->setFocusable(true);
        }
    }

    ui::Container* container(const char* name, ui::Container* parent)
    {
        auto* n = new ui::Container();
        n->setName(name);
        parent->add(n);
        util::release(n);
        return n;
    }

    // The owners reached by `count` presses of the key.
    std::string walk(int count, uint32_t modifiers)
    {
        std::string owners;
        for (int i = 0; i < count; ++i) {
            // Each Tab press must report that it was handled, including one that leaves the focus
            // where it is or clears it.
            EXPECT_TRUE(key(ui::KEY_EVENT_TYPE_PRESSED, ui::KeyEvent::KEY_TAB, modifiers));
            owners += nameOf(focus().getFocusOwner());
        }
        return owners;
    }

    ui::Container* nested;
    ui::Container* hidden;
    ui::Component* c;
    ui::Component* d;
    ui::Component* e;
    ui::Component* f;
};

TEST_F(TraversalTest, TabWalksTheShownLeavesDepthFirstAndWraps)
{
    focus().setFocusOwner(a);
    // Starting at A, five presses visit B, C, E and F and wrap to A. The backward walk starts from
    // that A and wraps to F at once.
    EXPECT_EQ(walk(5, 0), "BCEFA");
    EXPECT_EQ(walk(5, ui::EVENT_MODIFIER_SHIFT), "FECBA");
}

TEST_F(TraversalTest, InvisibleDisabledAndUnfocusableLeavesAreSkipped)
{
    b->setVisible(false);
    c->setEnabled(false);
    e->setFocusable(false);
    focus().setFocusOwner(a);
    EXPECT_EQ(walk(2, 0), "FA");
}

TEST_F(TraversalTest, TheOwnerKeepsTheFocusWhenNothingElseQualifiesAndLosesItWhenItNoLongerDoes)
{
    // D needs no disabling because its hidden parent already excludes it.
    for (ui::Component* leaf : {b, c, e, f}) {
        leaf->setEnabled(false);
    }
    focus().setFocusOwner(a);
    EXPECT_EQ(walk(1, 0), "A");
    a->setEnabled(false);
    EXPECT_EQ(walk(1, 0), "-");
}

TEST_F(TraversalTest, AFocusedContainerStartsTheWalkAtTheFirstLeaf)
{
    nested->setFocusable(true);
    focus().setFocusOwner(nested);
    // The walk goes to A, the first leaf of the whole tree, and not to C, the first leaf inside
    // the focused container. Backward it starts at F, the last leaf.
    EXPECT_EQ(walk(1, 0), "A");
    focus().setFocusOwner(nested);
    EXPECT_EQ(walk(1, ui::EVENT_MODIFIER_SHIFT), "F");
}

TEST_F(TraversalTest, TabReleaseAndTypedTabDeliverNothing)
{
    focus().setFocusOwner(a);
    log.clear();
    // Tab moves the focus on the press alone; its release and typed events are neither passed to A
    // nor count as handled.
    EXPECT_FALSE(key(ui::KEY_EVENT_TYPE_RELEASED, ui::KeyEvent::KEY_TAB));
    EXPECT_FALSE(key(ui::KEY_EVENT_TYPE_TYPED, ui::KeyEvent::KEY_TAB, ui::EVENT_MODIFIER_SHIFT, '\t'));
    EXPECT_EQ(focus().getFocusOwner(), a);
    EXPECT_TRUE(log.empty());
}

// --- focus changes ---

TEST_F(DispatcherTest, AFocusChangeSendsLostThenGainedWithOpposites)
{
    a->setFocusable(true);
    b->setFocusable(true);
    focus().setFocusOwner(a);
    // Setting the current owner again must send nothing, so "A gained -" appears once in the log.
    focus().setFocusOwner(a);
    focus().setFocusOwner(b);
    focus().setFocusOwner(nullptr);
    EXPECT_EQ(log, (Log{"A gained -", "A lost B", "B gained A", "B lost -"}));
}

TEST_F(DispatcherTest, ALostListenerThatMovesTheFocusDecidesWhereItEnds)
{
    ui::Component* c = add("C", 200, 10);
    // setFocusOwner() takes a component that was not made focusable, unlike a mouse press, which
    // checks for it.
    focus().setFocusOwner(a);
    recorderOf(0).hook = [&](const std::string& line) {
        if (line == "A lost B") {
            focus().setFocusOwner(c);
        }
    };
    log.clear();
    focus().setFocusOwner(b);
    // B never gained the focus, so it is not told it lost it.
    EXPECT_EQ(log, (Log{"A lost B", "C gained B"}));
    EXPECT_EQ(focus().getFocusOwner(), c);
}

TEST_F(DispatcherTest, AGainedListenerThatMovesTheFocusOnAnnouncesBoth)
{
    focus().setFocusOwner(a);
    recorderOf(1).hook = [&](const std::string& line) {
        if (line == "B gained A") {
            focus().setFocusOwner(a);
        }
    };
    log.clear();
    focus().setFocusOwner(b);
    // The nested change runs from inside B's gained listener and sends a full lost and gained
    // pair. The hook matches "B gained A", which does not occur again, so the focus does not
    // bounce on.
    EXPECT_EQ(log, (Log{"A lost B", "B gained A", "B lost A", "A gained B"}));
    EXPECT_EQ(focus().getFocusOwner(), a);
}

TEST_F(DispatcherTest, TheFocusOwnerLeavingTheTreeLosesTheFocus)
{
    auto* panel = new ui::Container();
    panel->setName("P");
    tree.root().add(panel);
    ui::Component* c = add("C", 0, 0, panel);
    c->setFocusable(true);
    ASSERT_TRUE(c->requestFocusInWindow());
    log.clear();
    // The test's own reference to the panel, and through it C, survives the removal, so C can
    // still be told that it lost the focus.
    tree.root().remove(panel);
    EXPECT_EQ(focus().getFocusOwner(), nullptr);
    EXPECT_EQ(log, (Log{"C lost -"}));
    util::release(panel);
}

TEST_F(DispatcherTest, TheCycleRootIsTheTopOfTheOwnersTree)
{
    EXPECT_EQ(focus().getFocusCycleRoot(), nullptr);
    focus().setFocusOwner(a);
    EXPECT_EQ(focus().getFocusCycleRoot(), &tree.root());
    // An owner that is itself the top of the tree has no cycle root, and moving on from it leaves
    // the focus in place.
    focus().setFocusOwner(&tree.root());
    EXPECT_EQ(focus().getFocusCycleRoot(), nullptr);
    focus().focusNextComponent();
    EXPECT_EQ(focus().getFocusOwner(), &tree.root());
}

} // namespace
