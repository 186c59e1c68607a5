#include "ui/widgets/panes/RootPane.h"

#include <algorithm>
#include <utility>

#include "ui/core/BorderLayout.h"
#include "ui/widgets/panes/LayeredPane.h"
#include "ui/widgets/panes/Panel.h"
#include "ui/widgets/panes/RootLayout.h"
#include "util/AutoRef.h"
#include "util/Log.h"

namespace ui {

namespace {

void addContent(LayeredPane& layers, Container& content)
{
    const int32_t layer = LayeredPane::CONTENT_LAYER;
    layers.add(&content, 0, &layer);
}

} // namespace

RootPane::RootPane() : m_contentPane(new Panel()), m_glassPane(new Panel()), m_layeredPane(new LayeredPane())
{
    auto* layout = new RootLayout();
    setLayout(layout);
    util::release(layout);
    m_glassPane->setName("glass");
    m_layeredPane->setName("layers");
    m_contentPane->setName("content");
    m_glassPane->setBorder(nullptr);
    m_layeredPane->setBorder(nullptr);
    m_contentPane->setBorder(nullptr);
    m_glassPane->setVisible(false);
    Container::add(m_glassPane, 0, nullptr);
    Container::add(m_layeredPane, 1, nullptr);
    auto* contentLayout = new BorderLayout();
    m_contentPane->setLayout(contentLayout);
    util::release(contentLayout);
    addContent(*m_layeredPane, *m_contentPane);
}

RootPane::~RootPane()
{
    util::release(std::exchange(m_contentPane, nullptr));
    util::release(std::exchange(m_glassPane, nullptr));
    util::release(std::exchange(m_layeredPane, nullptr));
}

void RootPane::add(Component*, uint32_t, const void*) {}

void RootPane::remove(uint32_t index)
{
    Component* child = index < getComponentCount() ? getComponent(index) : nullptr;
    util::AutoRef keepAlive(child);
    if (child != nullptr && child == m_contentPane) {
        util::release(std::exchange(m_contentPane, nullptr));
    }
    if (child != nullptr && child == m_glassPane) {
        util::release(std::exchange(m_glassPane, nullptr));
    }
    if (child != nullptr && child == m_layeredPane) {
        util::release(std::exchange(m_layeredPane, nullptr));
    }
    Container::remove(index);
}

void RootPane::setContentPane(Container* contentPane)
{
    if (contentPane == m_contentPane) {
        return;
    }
    util::retain(contentPane);
    if (Container* old = std::exchange(m_contentPane, contentPane)) {
        if (Container* parent = old->getParent(); parent != nullptr && parent == m_layeredPane) {
            parent->remove(old);
        }
        util::release(old);
    }
    if (contentPane != nullptr && m_layeredPane != nullptr) {
        addContent(*m_layeredPane, *contentPane);
    }
}

void RootPane::setGlassPane(Component* glassPane)
{
    if (glassPane == m_glassPane) {
        return;
    }
    util::retain(glassPane);
    if (Component* old = std::exchange(m_glassPane, glassPane)) {
        Container::remove(old);
        util::release(old);
    }
    if (glassPane != nullptr) {
        Container::add(glassPane, 0, nullptr);
    }
}

void RootPane::setLayeredPane(LayeredPane* layeredPane)
{
    if (layeredPane == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "RootPane::setLayeredPane: no layered pane.";
        return;
    }
    if (layeredPane == m_layeredPane) {
        return;
    }
    util::retain(layeredPane);
    LayeredPane* old = std::exchange(m_layeredPane, layeredPane);
    // Behind the glass pane, where the old one was.
    uint32_t index = m_glassPane != nullptr && m_glassPane->getParent() == this ? 1 : 0;
    if (old != nullptr) {
        if (m_contentPane != nullptr && m_contentPane->getParent() == old) {
            old->remove(m_contentPane);
        }
        const uint32_t oldIndex = getComponentZOrder(old);
        if (oldIndex < getComponentCount()) {
            index = oldIndex;
            Container::remove(oldIndex);
        }
        util::release(old);
    }
    Container::add(layeredPane, std::min(index, getComponentCount()), nullptr);
    if (m_contentPane != nullptr) {
        addContent(*layeredPane, *m_contentPane);
    }
}

} // namespace ui
