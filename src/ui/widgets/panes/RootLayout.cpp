/*
 * Lays out a root pane. Its size answers come from the content pane, while layoutContainer gives
 * the layered pane and the glass pane the same area inside the insets and fills the layered pane
 * with the content.
 */
#include "ui/widgets/panes/RootLayout.h"

#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/RootPane.h"

namespace ui {

namespace {

// Null both for a container that is not a root pane and for a root pane without content; the size
// methods then use their fixed fallbacks.
Container* contentOf(Container& container)
{
    auto* rootPane = dynamic_cast<RootPane*>(&container);
    return rootPane != nullptr ? rootPane->getContentPane() : nullptr;
}

} // namespace

RootLayout::RootLayout() = default;
RootLayout::~RootLayout() = default;

Dimension RootLayout::getMaximumSize(Container& container)
{
    Container* content = contentOf(container);
    return content != nullptr ? content->getMaximumSize() : Dimension(1000000, 1000000);
}

Dimension RootLayout::getMinimumSize(Container& container)
{
    Container* content = contentOf(container);
    return content != nullptr ? content->getMinimumSize() : Dimension(0, 0);
}

Dimension RootLayout::getPreferredSize(Container& container)
{
    Container* content = contentOf(container);
    return content != nullptr ? content->getPreferredSize() : Dimension(0, 0);
}

void RootLayout::layoutContainer(Container& container)
{
    auto* rootPane = dynamic_cast<RootPane*>(&container);
    if (rootPane == nullptr) {
        return;
    }
    const Insets insets = rootPane->getInsets();
    // A width of 300 with insets of 10 left and right leaves 280.
    const int width = rootPane->getWidth() - insets.left - insets.right;
    const int height = rootPane->getHeight() - insets.top - insets.bottom;
    LayeredPane* layers = rootPane->getLayeredPane();
    if (layers != nullptr) {
        layers->setBounds(insets.left, insets.top, width, height);
    }
    if (Component* glass = rootPane->getGlassPane()) {
        glass->setBounds(insets.left, insets.top, width, height);
    }
    Container* content = rootPane->getContentPane();
    if (content != nullptr) {
        // The content sits inside the layered pane, whose own position already accounts for the
        // insets, so it starts at 0, 0.
        content->setBounds(0, 0, width, height);
    }
    if (layers == nullptr) {
        return;
    }
    // Setting bounds may run listeners that change the pane's children: each child is taken
    // while it is still there.
    for (uint32_t i = 0; i < layers->getComponentCount(); ++i) {
        Component* child = layers->getComponent(i);
        if (child != content) {
            // Other children get their preferred size but keep their position.
            child->setSize(child->getPreferredSize());
        }
    }
}

} // namespace ui
