/*
 * Keeps children sorted by layer, highest first, so index 0 is the front of the highest layer. The
 * layer of each child is recorded in m_layers, and a child without an entry counts as
 * DEFAULT_LAYER. Both add and setLayer ask insertIndexForLayer for the place that keeps this
 * order; the position and move methods all end in setLayer. The queries for the highest and lowest
 * layer rely on the order and look at one end only.
 */
#include "ui/widgets/panes/LayeredPane.h"

#include "util/Log.h"

namespace ui {

LayeredPane::LayeredPane() { setLayout(nullptr); }

LayeredPane::~LayeredPane() = default;

bool LayeredPane::isChild(const Component* component) const
{
    return component != nullptr && component->getParent() == this;
}

void LayeredPane::add(Component* component, uint32_t index, const void* constraints)
{
    // The constraints are the address of an int32_t, not the number itself; null selects
    // DEFAULT_LAYER.
    const int32_t layer = constraints != nullptr ? *static_cast<const int32_t*>(constraints) : DEFAULT_LAYER;
    // A child that moves within this pane is counted without itself, as the insertion counts.
    const Component* exclude = isChild(component) ? component : nullptr;
    // The index counts within the layer, not within the whole pane. UINT32_MAX turns into -1 here
    // and so means the back of the layer.
    const int32_t at = insertIndexForLayer(exclude, layer, static_cast<int32_t>(index));
    Container::add(component, static_cast<uint32_t>(at), constraints);
    // Recorded only for a component that came in; the move out of this pane erased the old entry.
    if (isChild(component)) {
        m_layers[component] = layer;
    }
}

void LayeredPane::remove(uint32_t index)
{
    // The entry goes first, while the index still names this child; after the removal it would
    // name the next one.
    if (Component* child = index < getComponentCount() ? getComponent(index) : nullptr) {
        m_layers.erase(child);
    }
    Container::remove(index);
}

int32_t LayeredPane::getLayer(const Component* component) const
{
    const auto it = m_layers.find(component);
    return it != m_layers.end() ? it->second : DEFAULT_LAYER;
}

void LayeredPane::setLayer(Component* component, int32_t layer) { setLayer(component, layer, -1); }

// Position 0 is the front of the layer and a negative one its back; a position past the end also
// lands at the back.
void LayeredPane::setLayer(Component* component, int32_t layer, int32_t position)
{
    if (!isChild(component)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "LayeredPane::setLayer: not a child.";
        return;
    }
    m_layers[component] = layer;
    const int32_t at = insertIndexForLayer(component, layer, position);
    setComponentZOrder(component, static_cast<uint32_t>(at));
}

void LayeredPane::setPosition(Component* component, int32_t position)
{
    setLayer(component, getLayer(component), position);
}

void LayeredPane::moveToFront(Component* component) { setPosition(component, 0); }

void LayeredPane::moveToBack(Component* component) { setPosition(component, -1); }

// Counts the children of the same layer that come before this one; -1 means that the component is
// not a child.
int32_t LayeredPane::getPosition(const Component* component) const
{
    if (!isChild(component)) {
        return -1;
    }
    const int32_t layer = getLayer(component);
    int32_t position = 0;
    for (uint32_t i = 0; i < getComponentCount(); ++i) {
        const Component* child = getComponent(i);
        if (child == component) {
            return position;
        }
        if (getLayer(child) == layer) {
            ++position;
        }
    }
    return -1;
}

// A z-order outside the child list gives 0, the same answer as for the front child.
int32_t LayeredPane::getIndexOf(const Component* component) const
{
    const uint32_t index = getComponentZOrder(component);
    return index < getComponentCount() ? static_cast<int32_t>(index) : 0;
}

int32_t LayeredPane::getComponentCountInLayer(int32_t layer) const
{
    return static_cast<int32_t>(getComponentsInLayer(layer).size());
}

std::vector<Component*> LayeredPane::getComponentsInLayer(int32_t layer) const
{
    std::vector<Component*> found;
    for (uint32_t i = 0; i < getComponentCount(); ++i) {
        Component* child = getComponent(i);
        if (getLayer(child) == layer) {
            found.push_back(child);
        }
    }
    return found;
}

int32_t LayeredPane::highestLayer() const
{
    return getComponentCount() > 0 ? getLayer(getComponent(0)) : DEFAULT_LAYER;
}

int32_t LayeredPane::lowestLayer() const
{
    const uint32_t count = getComponentCount();
    return count > 0 ? getLayer(getComponent(count - 1)) : DEFAULT_LAYER;
}

// The search starts at the parent, so a layered pane passed in is not its own answer.
LayeredPane* LayeredPane::getLayeredPaneAbove(const Component* component)
{
    for (Container* c = component != nullptr ? component->getParent() : nullptr; c != nullptr; c = c->getParent()) {
        if (auto* pane = dynamic_cast<LayeredPane*>(c)) {
            return pane;
        }
    }
    return nullptr;
}

// With layers 5, 5, 0, 0, -1 and layer 0, the first loop stops at index 2. Position 0 then gives
// 2, position 1 gives 3, and both -1 and 9 give 4, just before the child in layer -1.
int32_t LayeredPane::insertIndexForLayer(const Component* exclude, int32_t layer, int32_t position) const
{
    std::vector<const Component*> children;
    for (uint32_t i = 0; i < getComponentCount(); ++i) {
        if (getComponent(i) != exclude) {
            children.push_back(getComponent(i));
        }
    }
    size_t i = 0;
    while (i < children.size() && getLayer(children[i]) > layer) {
        ++i;
    }
    // A negative position never reaches 0: it runs to the end of the layer.
    while (i < children.size() && getLayer(children[i]) == layer && position != 0) {
        if (position > 0) {
            --position;
        }
        ++i;
    }
    return static_cast<int32_t>(i);
}

} // namespace ui
