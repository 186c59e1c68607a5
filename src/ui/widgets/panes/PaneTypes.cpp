// The panes family's component types: allocators, then the interface reader's attribute
// groups, then the descriptors.
#include "ui/widgets/panes/PaneTypes.h"

#include "ui/base/Dimension.h"
#include "ui/core/ElementReader.h"
#include "ui/graphics/Image.h"
#include "ui/widgets/panes/Box.h"
#include "ui/widgets/panes/Filler.h"
#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/RoundedPanelUi.h"
#include "ui/widgets/panes/ScrollPane.h"
#include "ui/widgets/panes/Separator.h"
#include "ui/widgets/panes/TabbedPane.h"
#include "ui/widgets/panes/Viewport.h"
#include "util/Ref.h"

namespace ui {
namespace {

// --- allocators ---

Component* allocateFiller(void** object)
{
    // All three sizes are zero, the maximum included, so a layout that honours them gives the
    // filler no space until changeShape stores others.
    auto* filler = new Filler(Dimension(0, 0), Dimension(0, 0), Dimension(0, 0));
    // The out parameter is optional. It receives the Filler address as void*, which need not equal
    // the returned Component address, so it must be cast back to Filler and not to Component.
    if (object != nullptr) {
        *object = filler;
    }
    return filler;
}

Component* allocateSeparator(void** object)
{
    // A new separator is horizontal; any other orientation has to be set afterwards.
    auto* separator = new Separator(ORIENT_HORIZONTAL);
    if (object != nullptr) {
        *object = separator;
    }
    return separator;
}

// --- attribute groups ---

// A box needs a type registered under "box": the document has none of its own.
Component* readBox(ElementReader& element)
{
    // The cast gives null both when nothing was created and when the created component is not a
    // Box. In either case the reader stops before it applies attributes or builds children; the
    // other readers that call create() follow the same pattern.
    auto* box = dynamic_cast<Box*>(element.create());
    if (box == nullptr) {
        return nullptr;
    }
    // A layout handed to Box::setLayout is ignored, so the box keeps the BoxLayout from its
    // constructor whatever the attributes ask for.
    element.applyContainerAttributes(*box);
    element.buildChildren(*box);
    return box;
}

// Glue and rigid areas are fillers that the document keeps without a name or a tag; none when
// it refuses them.
Component* keepFiller(ElementReader& element, const util::Ref<Filler>& filler)
{
    // The callers pass a temporary Ref that ends with their return statement. The raw pointer
    // returned below therefore depends on the document holding the filler, and a refused filler
    // goes away with that Ref.
    if (!element.keep(filler.get())) {
        return nullptr;
    }
    element.applyComponentAttributes(*filler);
    return filler.get();
}

Component* readHorizontalGlue(ElementReader& element)
{
    // Box gives horizontal and vertical glue the same sizes: zero minimum and preferred, and the
    // largest maximum on both axes.
    return keepFiller(element, util::Ref<Filler>::adopt(Box::createHorizontalGlue()));
}

Component* readVerticalGlue(ElementReader& element)
{
    return keepFiller(element, util::Ref<Filler>::adopt(Box::createVerticalGlue()));
}

Component* readRigidArea(ElementReader& element)
{
    // Each side defaults to 0. With only a width of 12 the area is 12 by 0, and Box uses that as
    // minimum, preferred and maximum size alike, so it neither grows nor shrinks.
    const Dimension size(element.readInteger("width", 0), element.readInteger("height", 0));
    return keepFiller(element, util::Ref<Filler>::adopt(Box::createRigidArea(size)));
}

Component* readLayeredPane(ElementReader& element)
{
    auto* pane = dynamic_cast<LayeredPane*>(element.create());
    if (pane == nullptr) {
        return nullptr;
    }
    element.applyContainerAttributes(*pane);
    element.buildChildren(*pane);
    // Runs after the plain children are in. Whatever enters through LayeredPane::add is sorted by
    // its layer, so a component added here can still land in front of them.
    element.buildLayers(*pane);
    return pane;
}

// The container attributes and children, then the background image and the rounded look.
Component* readPanel(ElementReader& element)
{
    auto* panel = dynamic_cast<Panel*>(element.create());
    if (panel == nullptr) {
        return nullptr;
    }
    element.applyContainerAttributes(*panel);
    element.buildChildren(*panel);
    if (const util::Ref<Image> image = element.readImage("background-image")) {
        panel->setBackgroundImage(image.get());
    }
    // The default of -1 keeps the PanelUi from the constructor. A radius of 0 is not the same as
    // none: it still installs the rounded delegate, with square corners and a border of no width.
    const int32_t radius = element.readInteger("panel-radius", -1);
    if (radius >= 0) {
        // RoundedPanelUi::installUi sets its own border and clears the opaque flag, so this has to
        // follow the container attributes for the rounded look to win. Its paint fills the
        // background colour alone; drawing the background image is the work of the PanelUi it
        // replaces.
        panel->setUi(util::Ref<RoundedPanelUi>::adopt(new RoundedPanelUi(radius)).get());
    }
    return panel;
}

// The children go through the pane's own add: each becomes the viewport's view.
Component* readScrollPane(ElementReader& element)
{
    auto* pane = dynamic_cast<ScrollPane*>(element.create());
    if (pane == nullptr) {
        return nullptr;
    }
    element.applyContainerAttributes(*pane);
    element.buildChildren(*pane);
    return pane;
}

// The children go through the viewport's own add: the last one is the view.
Component* readViewport(ElementReader& element)
{
    auto* viewport = dynamic_cast<Viewport*>(element.create());
    if (viewport == nullptr) {
        return nullptr;
    }
    element.applyContainerAttributes(*viewport);
    element.buildChildren(*viewport);
    return viewport;
}

// The length of each word table is passed by hand in readTabbedPane, 2 here and 4 for the
// placements, so a new row needs the matching count raised there.
const ElementReader::Word TAB_LAYOUT_WORDS[] = {{"scroll", TAB_LAYOUT_SCROLL}, {"wrap", TAB_LAYOUT_WRAP}};
const ElementReader::Word TAB_PLACEMENT_WORDS[] = {{"bottom", TAB_PLACEMENT_BOTTOM}, {"left", TAB_PLACEMENT_LEFT},
    {"right", TAB_PLACEMENT_RIGHT}, {"top", TAB_PLACEMENT_TOP}};

// Each child becomes a tab; then the layout policy and the placement.
Component* readTabbedPane(ElementReader& element)
{
    auto* pane = dynamic_cast<TabbedPane*>(element.create());
    if (pane == nullptr) {
        return nullptr;
    }
    element.applyContainerAttributes(*pane);
    element.buildChildren(*pane);
    // The pane's current policy serves as the fallback, so an element that names none leaves the
    // policy as it was. The placement below works the same way.
    pane->setTabLayoutPolicy(
        static_cast<TabLayout>(element.readWord("tab-layout", TAB_LAYOUT_WORDS, 2, pane->getTabLayoutPolicy())));
    pane->setTabPlacement(
        static_cast<TabPlacement>(element.readWord("tab-placement", TAB_PLACEMENT_WORDS, 4, pane->getTabPlacement())));
    return pane;
}

Component* readSeparator(ElementReader& element)
{
    auto* separator = dynamic_cast<Separator*>(element.create());
    if (separator == nullptr) {
        return nullptr;
    }
    // Just the component attributes are applied: a separator is read as a leaf, and no children
    // are built for it.
    element.applyComponentAttributes(*separator);
    return separator;
}

} // namespace

// --- descriptors ---

const ComponentDescriptor BOX_TYPE = {"box", nullptr, &readBox, nullptr};
// The filler has an allocator but no reader of its own.
const ComponentDescriptor FILLER_TYPE = {"filler", &allocateFiller, nullptr, "ui::Filler"};
// Glue and rigid areas are the reverse of the filler: their readers make the component through
// Box, so there is no allocator. In this table the class name is set exactly where an allocator
// is.
const ComponentDescriptor HORIZONTAL_GLUE_TYPE = {"horizontal-glue", nullptr, &readHorizontalGlue, nullptr};
const ComponentDescriptor LAYERED_PANE_TYPE = {
    "layered-pane", &allocateComponent<LayeredPane>, &readLayeredPane, "ui::LayeredPane"};
const ComponentDescriptor PANEL_TYPE = {"panel", &allocateComponent<Panel>, &readPanel, "ui::Panel"};
const ComponentDescriptor RIGID_AREA_TYPE = {"rigid-area", nullptr, &readRigidArea, nullptr};
const ComponentDescriptor SCROLL_PANE_TYPE = {
    "scroll-pane", &allocateComponent<ScrollPane>, &readScrollPane, "ui::ScrollPane"};
const ComponentDescriptor SEPARATOR_TYPE = {"separator", &allocateSeparator, &readSeparator, "ui::Separator"};
const ComponentDescriptor TABBED_PANE_TYPE = {
    "tabbed-pane", &allocateComponent<TabbedPane>, &readTabbedPane, "ui::TabbedPane"};
const ComponentDescriptor VERTICAL_GLUE_TYPE = {"vertical-glue", nullptr, &readVerticalGlue, nullptr};
const ComponentDescriptor VIEWPORT_TYPE = {"viewport", &allocateComponent<Viewport>, &readViewport, "ui::Viewport"};

} // namespace ui
