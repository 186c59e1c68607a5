/*
 * Checks the structure of a root pane and the ordering rules of the layered pane inside it. A root
 * pane has a glass pane in front of a layered pane, and the content pane sits in the layered pane
 * at the content layer; replacing or removing one of them must keep the root pane's fields, the
 * child lists and the reference counts in agreement. The layered pane tests then work on a pane of
 * their own and compare its children, front first, after each add, move or removal. Names given to
 * the components make these orders readable as one string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeHarness.h"
#include "ui/core/BorderLayout.h"
#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/RootPane.h"
#include "util/AutoRef.h"
#include "util/Ref.h"

namespace {

// A named component of a given preferred size; the holder keeps one reference.
ui::Component* named(util::AutoRef& holder, const char* name, int width = 10, int height = 10)
{
    auto* c = new ui::Component();
    c->setName(name);
    c->setPreferredSize(width, height);
    // The holder takes its reference before the creation reference is released; the returned raw
    // pointer is good for as long as the holder keeps the component.
    holder.setPointer(c);
    util::release(c);
    return c;
}

// The children's names, front (index 0) first.
std::string order(const ui::Container& container)
{
    std::string names;
    for (uint32_t i = 0; i < container.getComponentCount(); ++i) {
        names += std::string(names.empty() ? "" : " ") + container.getComponent(i)->getName();
    }
    return names;
}

// The layer travels as a pointer to this function's own parameter, so the pane has to read the
// number during the call and must not keep the pointer.
void addAt(ui::LayeredPane& pane, ui::Component* c, int32_t layer) { pane.add(c, &layer); }

// --- root pane ---

TEST(RootPaneTest, ANewRootPaneStacksGlassInFrontOfTheLayersWithTheContentAtTheLowestLayer)
{
    ui::RootPane root;
    EXPECT_EQ(order(root), "glass layers");
    // The glass pane lies over everything else, so it starts hidden.
    EXPECT_FALSE(root.getGlassPane()->isVisible());
    ui::LayeredPane* layers = root.getLayeredPane();
    EXPECT_EQ(order(*layers), "content");
    EXPECT_EQ(layers->getLayer(root.getContentPane()), ui::LayeredPane::CONTENT_LAYER);
    EXPECT_EQ(root.getContentPane()->getInsets(), ui::Insets(0, 0, 0, 0));
    EXPECT_EQ(root.getGlassPane()->getInsets(), ui::Insets(0, 0, 0, 0));
    EXPECT_NE(dynamic_cast<ui::BorderLayout*>(root.getContentPane()->getLayout()), nullptr);
    // Components never go into the root pane itself.
    util::AutoRef h;
    root.add(named(h, "x"));
    // The add leaves the children as they were; content has to go into the content pane.
    EXPECT_EQ(order(root), "glass layers");
}

TEST(RootPaneTest, TheLayoutFillsThePanesAndGivesPopupsTheirPreferredSize)
{
    test::TreeHarness tree(400, 300);
    util::AutoRef hr, ht;
    auto* root = new ui::RootPane();
    hr.setPointer(root);
    util::release(root);
    tree.add(root);
    root->setBounds(0, 0, 300, 200);
    ui::Component* tip = named(ht, "tip", 80, 20);
    // The location survives the layout, while the size is replaced by the preferred 80 x 20.
    tip->setLocation(40, 50);
    addAt(*root->getLayeredPane(), tip, ui::LayeredPane::POPUP_LAYER);
    tree.validate();
    EXPECT_EQ(root->getLayeredPane()->getBounds(), ui::Rectangle(0, 0, 300, 200));
    EXPECT_EQ(root->getGlassPane()->getBounds(), ui::Rectangle(0, 0, 300, 200));
    EXPECT_EQ(root->getContentPane()->getBounds(), ui::Rectangle(0, 0, 300, 200));
    EXPECT_EQ(tip->getBounds(), ui::Rectangle(40, 50, 80, 20));
    // The root pane's size is its content's.
    root->getContentPane()->setPreferredSize(120, 90);
    EXPECT_EQ(root->getPreferredSize(), ui::Dimension(120, 90));
}

TEST(RootPaneTest, ReplacingTheContentPaneLeavesExactlyOneInTheLayers)
{
    ui::RootPane root;
    auto* content = new ui::Panel();
    content->setName("mine");
    root.setContentPane(content);
    util::release(content);
    EXPECT_EQ(root.getContentPane(), content);
    EXPECT_EQ(order(*root.getLayeredPane()), "mine");
    EXPECT_EQ(root.getLayeredPane()->getLayer(content), ui::LayeredPane::CONTENT_LAYER);
    root.setContentPane(nullptr);
    // Null is accepted for the content pane and leaves the layers empty, unlike null for the
    // layered pane, which is refused.
    EXPECT_EQ(root.getLayeredPane()->getComponentCount(), 0u);
}

TEST(RootPaneTest, ReplacingTheLayeredPaneMovesTheContentAndKeepsItBehindTheGlass)
{
    ui::RootPane root;
    ui::Container* content = root.getContentPane();
    auto* layers = new ui::LayeredPane();
    layers->setName("new layers");
    root.setLayeredPane(layers);
    util::release(layers);
    EXPECT_EQ(order(root), "glass new layers");
    EXPECT_EQ(order(*layers), "content");
    // The content pane is the same object as before, now with the new layers as its parent.
    EXPECT_EQ(content->getParent(), layers);
    // Null is refused: the pane stays.
    root.setLayeredPane(nullptr);
    EXPECT_EQ(root.getLayeredPane(), layers);
}

TEST(RootPaneTest, ReplacingTheGlassPanePutsTheNewOneInFront)
{
    ui::RootPane root;
    auto* glass = new ui::Panel();
    glass->setName("new glass");
    root.setGlassPane(glass);
    util::release(glass);
    EXPECT_EQ(order(root), "new glass layers");
    // The new glass pane keeps its own visibility: a fresh panel is visible, and installing it
    // does not hide it as the default one is hidden.
    EXPECT_TRUE(glass->isVisible());
}

TEST(RootPaneTest, RemovingAPaneEmptiesItsSlot)
{
    ui::RootPane root;
    root.remove(root.getLayeredPane());
    // A removal through the general container call must also clear the field, or the getter would
    // still return the pane that has left.
    EXPECT_EQ(root.getLayeredPane(), nullptr);
    EXPECT_EQ(order(root), "glass");
    // Without layers a new content pane stays outside; with new layers it goes in.
    auto* content = new ui::Panel();
    content->setName("mine");
    root.setContentPane(content);
    util::release(content);
    EXPECT_EQ(content->getParent(), nullptr);
    auto* layers = new ui::LayeredPane();
    layers->setName("layers");
    root.setLayeredPane(layers);
    util::release(layers);
    EXPECT_EQ(order(root), "glass layers");
    EXPECT_EQ(content->getParent(), layers);
}

// Each pane is held by its field and by its parent's child list; a pane replaced or removed is
// let go by both, and the destroyed root pane lets go of the panes it still has.
TEST(RootPaneTest, PanesAreHeldOnceByTheFieldAndOnceByTheirParent)
{
    const auto content = util::Ref<ui::Panel>::adopt(new ui::Panel());
    const auto glass = util::Ref<ui::Panel>::adopt(new ui::Panel());
    const auto layers = util::Ref<ui::LayeredPane>::adopt(new ui::LayeredPane());
    {
        const auto root = util::Ref<ui::RootPane>::adopt(new ui::RootPane());
        // These references keep the three default panes alive after they are replaced, so that
        // their counts can still be read.
        const util::Ref<ui::Component> oldContent(root->getContentPane());
        const util::Ref<ui::Component> oldGlass(root->getGlassPane());
        const util::Ref<ui::Component> oldLayers(root->getLayeredPane());
        EXPECT_EQ(oldContent->getRefCount(), 3) << "ours, the field's and the layers'";
        root->setContentPane(content.get());
        root->setGlassPane(glass.get());
        // The content pane was put into the old layers two lines earlier, so this call has to
        // carry it over; its third reference below belongs to the new layers.
        root->setLayeredPane(layers.get());
        EXPECT_EQ(oldContent->getRefCount(), 1) << "ours alone";
        EXPECT_EQ(oldGlass->getRefCount(), 1) << "ours alone";
        EXPECT_EQ(oldLayers->getRefCount(), 1) << "ours alone";
        EXPECT_EQ(content->getRefCount(), 3) << "ours, the field's and the new layers'";
        EXPECT_EQ(glass->getRefCount(), 3) << "ours, the field's and the root pane's";
        EXPECT_EQ(layers->getRefCount(), 3) << "ours, the field's and the root pane's";
        // The same pane again changes nothing.
        root->setContentPane(content.get());
        root->setGlassPane(glass.get());
        root->setLayeredPane(layers.get());
        EXPECT_EQ(content->getRefCount(), 3);
        EXPECT_EQ(glass->getRefCount(), 3);
        EXPECT_EQ(layers->getRefCount(), 3);
        root->remove(glass.get());
        // Both the field and the child list have let go, which takes the count from 3 to 1.
        EXPECT_EQ(glass->getRefCount(), 1) << "ours alone after the removal";
    }
    // The layers outlive the root pane through the test's reference and still have the content as
    // their child, so only the root pane's field has let go.
    EXPECT_EQ(content->getRefCount(), 2) << "ours and the layers'";
    EXPECT_EQ(layers->getRefCount(), 1) << "ours alone after the root pane went";
}

TEST(RootPaneTest, ComponentsFindTheirRootPane)
{
    ui::RootPane root;
    util::AutoRef h;
    ui::Component* c = named(h, "c");
    root.getContentPane()->add(c);
    EXPECT_EQ(c->getRootPane(), &root);
    EXPECT_EQ(root.getRootPane(), &root);
    ui::Component loose;
    EXPECT_EQ(loose.getRootPane(), nullptr);
    EXPECT_EQ(ui::LayeredPane::getLayeredPaneAbove(c), root.getLayeredPane());
    // The search begins at the parent, so a layered pane is not its own answer; above this one
    // there is just the root pane.
    EXPECT_EQ(ui::LayeredPane::getLayeredPaneAbove(root.getLayeredPane()), nullptr);
}

// --- layered pane ---

struct LayeredPaneTest : testing::Test {
    // Each component gets a holder of its own in the vector, which keeps it alive after a test
    // removes it from the pane.
    ui::Component* make(const char* name) { return named(holders.emplace_back(), name); }

    ui::LayeredPane pane;
    std::vector<util::AutoRef> holders = std::vector<util::AutoRef>();
    // Room for 16 holders is set aside up front, so adding one does not relocate those already
    // handing out components.
    LayeredPaneTest() { holders.reserve(16); }
};

TEST_F(LayeredPaneTest, ChildrenAreOrderedByLayerAndPosition)
{
    ui::Component* p = make("P");
    ui::Component* q = make("Q");
    ui::Component* r = make("R");
    ui::Component* s = make("S");
    addAt(pane, p, 0);
    addAt(pane, q, 300);
    pane.add(r);
    // A higher layer lies in front. R was added without a layer, so it goes into layer 0, behind
    // the child already there.
    EXPECT_EQ(order(pane), "Q P R");
    const int32_t layer = 0;
    // The 0 is a position within layer 0 and not a child index: S lands in front of P but stays
    // behind Q of layer 300.
    pane.add(s, 0, &layer);
    EXPECT_EQ(order(pane), "Q S P R");
    EXPECT_EQ(pane.getLayer(q), 300);
    EXPECT_EQ(pane.getLayer(r), 0);
    EXPECT_EQ(pane.getPosition(s), 0);
    EXPECT_EQ(pane.getPosition(r), 2);
    // The index counts over the whole pane and the position within the layer. R is third in its
    // layer, position 2, and the one child of layer 300 in front makes its index 3.
    EXPECT_EQ(pane.getIndexOf(r), 3);
    EXPECT_EQ(pane.getComponentCountInLayer(0), 3);
    EXPECT_EQ(pane.getComponentsInLayer(0), (std::vector<ui::Component*>{s, p, r}));
    EXPECT_EQ(pane.highestLayer(), 300);
    EXPECT_EQ(pane.lowestLayer(), 0);
}

TEST_F(LayeredPaneTest, MovingToFrontAndBackStaysWithinTheLayer)
{
    ui::Component* q = make("Q");
    ui::Component* p = make("P");
    ui::Component* r = make("R");
    ui::Component* c = make("C");
    addAt(pane, q, 300);
    addAt(pane, p, 0);
    addAt(pane, r, 0);
    addAt(pane, c, ui::LayeredPane::CONTENT_LAYER);
    pane.moveToBack(r);
    // R was already last in layer 0, so nothing moves, and C in the content layer stays behind it.
    EXPECT_EQ(order(pane), "Q P R C");
    pane.moveToFront(r);
    EXPECT_EQ(order(pane), "Q R P C");
    pane.moveToBack(r);
    EXPECT_EQ(order(pane), "Q P R C");
    pane.setLayer(c, 300, 0);
    EXPECT_EQ(order(pane), "C Q P R");
    EXPECT_EQ(pane.getLayer(c), 300);
    // Position 1 counts within layer 300, which now has C and Q, so the two change places and
    // layer 0 is untouched.
    pane.setPosition(c, 1);
    EXPECT_EQ(order(pane), "Q C P R");
}

TEST_F(LayeredPaneTest, AChildAddedAgainTakesItsNewLayer)
{
    ui::Component* p = make("P");
    ui::Component* q = make("Q");
    addAt(pane, p, 0);
    addAt(pane, q, 0);
    addAt(pane, p, 300);
    // Adding a child again moves it instead of listing it twice, and the layer given last counts.
    EXPECT_EQ(order(pane), "P Q");
    EXPECT_EQ(pane.getLayer(p), 300);
    addAt(pane, p, -5);
    EXPECT_EQ(order(pane), "Q P");
    EXPECT_EQ(pane.getLayer(p), -5);
}

TEST_F(LayeredPaneTest, EmptyPanesAndStrangersAnswerDefaults)
{
    ui::Component* stranger = make("stranger");
    EXPECT_EQ(pane.highestLayer(), 0);
    EXPECT_EQ(pane.lowestLayer(), 0);
    EXPECT_EQ(pane.getLayer(stranger), 0);
    // A stranger's index is 0, the same as the front child's, so the position of -1 is what tells
    // the two apart.
    EXPECT_EQ(pane.getIndexOf(stranger), 0);
    EXPECT_EQ(pane.getPosition(stranger), -1);
}

TEST_F(LayeredPaneTest, LayersLeaveWithTheirChildrenAndStrangersGetNone)
{
    ui::Component* p = make("P");
    addAt(pane, p, 300);
    pane.remove(p);
    EXPECT_EQ(pane.getLayer(p), 0);
    // Setting the layer of a component that is not a child records nothing.
    pane.setLayer(p, 200);
    EXPECT_EQ(pane.getLayer(p), 0);
    // Moved into another container, it leaves its layer behind.
    addAt(pane, p, 300);
    ui::Container other;
    other.add(p);
    // The other container takes the child away without the test calling remove on the pane, and
    // the layer record must go all the same.
    EXPECT_EQ(pane.getLayer(p), 0);
    EXPECT_EQ(pane.getComponentCount(), 0u);
    // A refused insertion records nothing either.
    addAt(pane, &pane, 300);
    EXPECT_EQ(pane.getLayer(&pane), 0);
}

TEST_F(LayeredPaneTest, HugeAndNegativePositionsStayInsideTheLayer)
{
    ui::Component* p = make("P");
    ui::Component* q = make("Q");
    ui::Component* r = make("R");
    addAt(pane, p, 0);
    addAt(pane, q, 0);
    addAt(pane, r, 100);
    pane.setLayer(p, 0, INT32_MIN);
    // A negative position means the back of the layer, so P goes behind Q. A position beyond the
    // end gives the same place, and neither extreme carries a child out of its layer.
    EXPECT_EQ(order(pane), "R Q P");
    pane.setLayer(p, 0, INT32_MAX);
    EXPECT_EQ(order(pane), "R Q P");
    pane.setLayer(q, 0, INT32_MAX);
    EXPECT_EQ(order(pane), "R P Q");
}

} // namespace
