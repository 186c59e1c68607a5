#pragma once

#include "ui/core/Container.h"
#include "util/Ref.h"

namespace ui {

class LayeredPane;

// The top of every shown tree: an invisible glass pane in front (child 0) of a layered pane
// (child 1), whose lowest layer holds the content pane. Components go into the content pane
// or the layered pane, never into the root pane itself. Main thread.
class RootPane : public Container {
public:
    RootPane();
    ~RootPane() override;

    using Container::add;
    using Container::remove;
    // Does nothing.
    void add(Component* component, uint32_t index, const void* constraints) override;
    // A pane taken out this way leaves its slot empty.
    void remove(uint32_t index) override;

    // Not retained for the caller; null after the pane was removed.
    Container* getContentPane() const { return m_contentPane.get(); }
    Component* getGlassPane() const { return m_glassPane.get(); }
    LayeredPane* getLayeredPane() const { return m_layeredPane.get(); }

    // The new content pane goes into the layered pane at the content layer; null leaves none.
    void setContentPane(Container* contentPane);
    // The new glass pane goes in front of everything, visible or not as the caller set it;
    // null leaves none.
    void setGlassPane(Component* glassPane);
    // The new layered pane takes the old one's place, with the content pane moved into it.
    // Null is refused with a warning.
    void setLayeredPane(LayeredPane* layeredPane);

private:
    const RootPane* asRootPane() const override { return this; }
    util::Ref<Container> m_contentPane;
    util::Ref<Component> m_glassPane;
    util::Ref<LayeredPane> m_layeredPane;
};

} // namespace ui
