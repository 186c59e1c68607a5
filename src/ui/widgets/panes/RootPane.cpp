/*
 * Builds and maintains a fixed tree: the glass pane in front at index 0, the layered pane behind
 * it, and the content pane inside the layered pane on CONTENT_LAYER. A Ref member holds each of
 * the three, and the setters swap the member and the tree together. The public add does nothing,
 * so this class inserts its own children through Container::add.
 */
#include "ui/widgets/panes/RootPane.h"

#include <algorithm>
#include <utility>

#include "ui/core/BorderLayout.h"
#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/RootLayout.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

namespace {

void addContent(LayeredPane& layers, Container& content)
{
    // The layer is passed by address, so it needs a variable; LayeredPane::add copies the number
    // into its map. Index 0 puts the content at the front of its layer.
    const int32_t layer = LayeredPane::CONTENT_LAYER;
    layers.add(&content, 0, &layer);
}

} // namespace

RootPane::RootPane()
    : m_contentPane(util::Ref<Container>::adopt(new Panel())), m_glassPane(util::Ref<Component>::adopt(new Panel())),
      m_layeredPane(util::Ref<LayeredPane>::adopt(new LayeredPane()))
{
    setLayout(util::Ref<RootLayout>::adopt(new RootLayout()).get());
    m_glassPane->setName("glass");
    m_layeredPane->setName("layers");
    m_contentPane->setName("content");
    m_glassPane->setBorder(nullptr);
    m_layeredPane->setBorder(nullptr);
    m_contentPane->setBorder(nullptr);
    // The glass pane gets the same bounds as the layered pane and lies in front of it, so it
    // starts out hidden.
    m_glassPane->setVisible(false);
    Container::add(m_glassPane.get(), 0, nullptr);
    Container::add(m_layeredPane.get(), 1, nullptr);
    m_contentPane->setLayout(util::Ref<BorderLayout>::adopt(new BorderLayout()).get());
    addContent(*m_layeredPane, *m_contentPane);
}

RootPane::~RootPane()
{
    m_contentPane.reset();
    m_glassPane.reset();
    m_layeredPane.reset();
}

void RootPane::add(Component*, uint32_t, const void*) {}

void RootPane::remove(uint32_t index)
{
    // Holds the child through the whole removal, since the member Ref dropped below may be the
    // last other holder. An index out of range gives null here and matches no member.
    const util::Ref<Component> child(index < getComponentCount() ? getComponent(index) : nullptr);
    if (child && child.get() == m_contentPane.get()) {
        m_contentPane.reset();
    }
    if (child && child.get() == m_glassPane.get()) {
        m_glassPane.reset();
    }
    if (child && child.get() == m_layeredPane.get()) {
        m_layeredPane.reset();
    }
    Container::remove(index);
}

void RootPane::setContentPane(Container* contentPane)
{
    if (contentPane == m_contentPane.get()) {
        return;
    }
    // The member already names the new pane when the old one is removed. The old pane is taken out
    // only if it still sits in this root's layered pane; if it has moved elsewhere, it stays
    // there.
    if (const util::Ref<Container> old = std::exchange(m_contentPane, util::Ref<Container>(contentPane))) {
        if (Container* parent = old->getParent(); parent != nullptr && parent == m_layeredPane.get()) {
            parent->remove(old.get());
        }
    }
    if (contentPane != nullptr && m_layeredPane) {
        addContent(*m_layeredPane, *contentPane);
    }
}

void RootPane::setGlassPane(Component* glassPane)
{
    if (glassPane == m_glassPane.get()) {
        return;
    }
    // The Ref keeps the old glass pane alive until it has left the tree.
    if (const util::Ref<Component> old = std::exchange(m_glassPane, util::Ref<Component>(glassPane))) {
        Container::remove(old.get());
    }
    if (glassPane != nullptr) {
        Container::add(glassPane, 0, nullptr);
    }
}

void RootPane::setLayeredPane(LayeredPane* layeredPane)
{
    // Null is refused here, whereas setContentPane and setGlassPane accept it and leave their slot
    // empty.
    if (layeredPane == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "RootPane::setLayeredPane: no layered pane.";
        return;
    }
    if (layeredPane == m_layeredPane.get()) {
        return;
    }
    util::Ref<LayeredPane> old = std::exchange(m_layeredPane, util::Ref<LayeredPane>(layeredPane));
    // Behind the glass pane, where the old one was.
    uint32_t index = m_glassPane && m_glassPane->getParent() == this ? 1 : 0;
    if (old) {
        // The content leaves the old pane before that pane goes, so that it can be added to the
        // new one at the end.
        if (m_contentPane && m_contentPane->getParent() == old.get()) {
            old->remove(m_contentPane.get());
        }
        const uint32_t oldIndex = getComponentZOrder(old.get());
        // A z-order outside the child list means that the old pane is no longer a child; the index
        // chosen from the glass pane then stands.
        if (oldIndex < getComponentCount()) {
            index = oldIndex;
            Container::remove(oldIndex);
        }
        old.reset();
    }
    // With glass at 0 and the old pane at 1, the removal leaves one child, and min(1, 1) appends
    // the new pane behind the glass. The limit keeps the index valid if fewer children remain.
    Container::add(layeredPane, std::min(index, getComponentCount()), nullptr);
    if (m_contentPane) {
        addContent(*layeredPane, *m_contentPane);
    }
}

} // namespace ui
