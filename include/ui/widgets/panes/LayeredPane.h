#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "ui/core/Container.h"

namespace ui {

// A container whose children lie in numbered layers: the child list stays sorted by layer,
// highest first (in front). Within a layer, position 0 is the front-most child and -1 means
// behind every child of that layer. Children keep the bounds they are given (no layout).
// Main thread.
class LayeredPane : public Container {
public:
    static constexpr int32_t CONTENT_LAYER = -30000;
    static constexpr int32_t DEFAULT_LAYER = 0;
    static constexpr int32_t FLOATING_LAYER = 100;
    static constexpr int32_t DIALOG_LAYER = 200;
    static constexpr int32_t POPUP_LAYER = 300;
    static constexpr int32_t DRAG_LAYER = 400;

    LayeredPane();
    ~LayeredPane() override;

    using Container::add;
    using Container::remove;
    // The constraints point to a 32-bit layer, or are null for the default layer; the index is
    // the position within that layer.
    void add(Component* component, uint32_t index, const void* constraints) override;
    void remove(uint32_t index) override;

    // 0 for a component that is not a child.
    int32_t getLayer(const Component* component) const;
    // Moves a child behind the others of the layer.
    void setLayer(Component* component, int32_t layer);
    // Moves a child into the layer at the position. A component that is not a child is logged
    // and left alone.
    void setLayer(Component* component, int32_t layer, int32_t position);
    void setPosition(Component* component, int32_t position);
    void moveToFront(Component* component);
    void moveToBack(Component* component);
    // 0 for the front child of its layer, one more for each child of that layer in front of it;
    // -1 for a component that is not a child.
    int32_t getPosition(const Component* component) const;
    // The child index; 0 for a component that is not a child.
    int32_t getIndexOf(const Component* component) const;
    int32_t getComponentCountInLayer(int32_t layer) const;
    // Front to back; not retained for the caller.
    std::vector<Component*> getComponentsInLayer(int32_t layer) const;
    // The layer of the front child (highest) or of the last child (lowest); 0 without children.
    int32_t highestLayer() const;
    int32_t lowestLayer() const;

    // The nearest ancestor (not the component itself) that is a layered pane, or null.
    static LayeredPane* getLayeredPaneAbove(const Component* component);

protected:
    // The index at which a component placed at (layer, position) goes, counted in the child
    // list without `exclude`.
    int32_t insertIndexForLayer(const Component* exclude, int32_t layer, int32_t position) const;

private:
    bool isChild(const Component* component) const;

    // Entries for children only: they leave with the child.
    std::map<const Component*, int32_t> m_layers;
};

} // namespace ui
