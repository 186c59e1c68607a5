/*
 * Keeps an ordered list of child components and passes layout, validation, notification and
 * painting on to them. Index 0 is the front: hit tests run from there, while painting runs from
 * the other end, so what is drawn on top is also found first. The list holds references to the
 * children, and add and remove keep it in step with each child's parent and with the layout
 * manager. Calls out to children or layouts may change the list in turn, so the code holds
 * references and checks positions again after such calls.
 */
#include "ui/core/Container.h"

#include <algorithm>
#include <utility>

#include "ui/core/AbsoluteLayout.h"
#include "ui/core/FlowLayout.h"
#include "ui/core/LayoutManager.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/Graphics2d.h"
#include "util/Log.h"
#include "util/services.h"

namespace ui {

namespace {

// The number of levels below and including the component, or limit + 1 as soon as it is known
// to be more than limit. Trees already obey MAX_TREE_DEPTH, so the recursion is bounded.
uint32_t subtreeHeight(const Component& component, uint32_t limit)
{
    const auto* container = dynamic_cast<const Container*>(&component);
    // At limit 0 the answer 1 already means "more than limit". With limit 2 and a chain of four,
    // the third component returns 1, the second 2 and the first 3, without looking at the fourth.
    if (container == nullptr || limit == 0) {
        return 1;
    }
    uint32_t below = 0;
    const uint32_t count = container->getComponentCount();
    for (uint32_t i = 0; i < count && below < limit; ++i) {
        if (const Component* child = container->getComponent(i)) {
            below = std::max(below, subtreeHeight(*child, limit - 1));
        }
    }
    return below + 1;
}

} // namespace

// A new container starts with a FlowLayout; setLayout may replace it, or take it away with null.
Container::Container(Container* parent) : Component(parent), m_layout(util::Ref<FlowLayout>::adopt(new FlowLayout())) {}

Container::~Container()
{
    // Each child leaves the list before its parent is cleared, and the local reference keeps it
    // alive until the layout has been told.
    while (!m_children.empty()) {
        const util::Ref<Component> child = std::move(m_children.front());
        m_children.erase(m_children.begin());
        child->setParent(nullptr);
        if (m_layout) {
            m_layout->removeLayoutComponent(*child);
        }
    }
    m_layout.reset();
}

// Returns m_children.size() when the component is not a child, so callers compare the result with
// the size before using it. A null pointer is never found, since add refuses null.
size_t Container::indexOf(const Component* component) const
{
    const auto found = std::find_if(m_children.begin(), m_children.end(),
        [component](const util::Ref<Component>& child) { return child.get() == component; });
    return static_cast<size_t>(found - m_children.begin());
}

void Container::add(Component* component) { add(component, getComponentCount(), nullptr); }

void Container::add(Component* component, const void* constraints)
{
    add(component, getComponentCount(), constraints);
}

void Container::add(Component* component, uint32_t index) { add(component, index, nullptr); }

// The other overloads end here. All checks that can refuse the component come before it is taken
// from its old parent, so a refusal up to that point changes nothing.
void Container::add(Component* component, uint32_t index, const void* constraints)
{
    if (component == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Container::add: no component.";
        return;
    }
    // One walk up the parents both rejects a cycle and counts this container with its ancestors.
    // With two ancestors depth is 3, which leaves MAX_TREE_DEPTH - 3 levels for the added subtree.
    // Testing depth against the maximum first keeps the unsigned subtraction from wrapping.
    uint32_t depth = 0;
    for (const Component* c = this; c != nullptr; c = c->getParent()) {
        if (c == component) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Container::add: a component cannot contain itself.";
            return;
        }
        ++depth;
    }
    // A child that moves within its own tree keeps the depth of its subtree.
    if (depth >= MAX_TREE_DEPTH || subtreeHeight(*component, MAX_TREE_DEPTH - depth) > MAX_TREE_DEPTH - depth) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Container::add: the tree would be deeper than " << MAX_TREE_DEPTH
                                          << " components; refused.";
        return;
    }
    Container* previous = component->getParent();
    // Within this container the index counts the children without the one that moves.
    const size_t limit = m_children.size() - (previous == this ? 1 : 0);
    // With three children, moving one of them allows index 0 to 2, where 2 makes it the last; a
    // component from elsewhere may use 0 to 3.
    if (index > limit) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Container::add: index " << index << " is beyond the " << limit
                                          << " children.";
        return;
    }
    // Removal drops the old parent's reference, which may be the last one.
    const util::Ref<Component> keepAlive(component);
    if (previous != nullptr) {
        // Taken out of its parent first, so that it is never in two.
        previous->remove(component);
        // The removal may have run code that changed either tree, so the parent and the index are
        // checked once more before the index is used for the insertion.
        if (component->getParent() != nullptr || index > m_children.size()) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "Container::add: the component could not leave its parent.";
            return;
        }
    }
    m_children.insert(m_children.begin() + index, keepAlive);
    component->setParent(this);
    if (m_layout) {
        m_layout->addLayoutComponent(*component, constraints);
    }
    revalidate();
}

void Container::remove(uint32_t index)
{
    if (index >= m_children.size()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Container::remove: index " << index << " is beyond the "
                                          << m_children.size() << " children.";
        return;
    }
    // The reference outlives the erase below, because the child is still needed for the layout and
    // for the visibility test.
    const util::Ref<Component> child = m_children[index];
    child->setParent(nullptr);
    // removeNotify may have changed the list: the child is found again by identity.
    const size_t at = indexOf(child.get());
    // The child has already been taken out while its parent was being cleared, so there is nothing
    // left to erase.
    if (at == m_children.size()) {
        return;
    }
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(at));
    if (m_layout) {
        m_layout->removeLayoutComponent(*child);
    }
    revalidate();
    // The place the child leaves is painted again, whatever the layout does with the rest.
    if (child->isVisible()) {
        repaint();
    }
}

void Container::remove(Component* component)
{
    // A component that is not a child, or null, is ignored without a warning.
    const size_t index = indexOf(component);
    if (index < m_children.size()) {
        remove(static_cast<uint32_t>(index));
    }
}

void Container::removeAll()
{
    // Children are taken from the back, so the remaining ones keep their indexes. If a pass does
    // not shrink the list, the loop stops instead of running forever.
    while (!m_children.empty()) {
        const size_t before = m_children.size();
        remove(static_cast<uint32_t>(before - 1));
        if (m_children.size() >= before) {
            break;
        }
    }
    revalidate();
}

Component* Container::getComponent(uint32_t index) const
{
    if (index >= m_children.size()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Container::getComponent: index " << index << " is beyond the "
                                          << m_children.size() << " children.";
        return nullptr;
    }
    return m_children[index].get();
}

uint32_t Container::getComponentCount() const { return static_cast<uint32_t>(m_children.size()); }

// Gives util::INVALID_INDEX when the component is not a child.
uint32_t Container::getComponentZOrder(const Component* component) const
{
    const size_t index = indexOf(component);
    return index < m_children.size() ? static_cast<uint32_t>(index) : util::INVALID_INDEX;
}

// The index is the final position: with children a, b, c, moving a to 2 first leaves b, c and then
// gives b, c, a. Neither the parent nor the layout manager is told of the move; only a
// revalidation follows.
void Container::setComponentZOrder(Component* component, uint32_t index)
{
    const size_t from = indexOf(component);
    if (from == m_children.size()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Container::setComponentZOrder: not a child.";
        return;
    }
    if (index >= m_children.size()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Container::setComponentZOrder: index " << index << " is beyond the "
                                          << m_children.size() << " children.";
        return;
    }
    util::Ref<Component> moving = std::move(m_children[from]);
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(from));
    m_children.insert(m_children.begin() + index, std::move(moving));
    revalidate();
}

LayoutManager* Container::getLayout() const { return m_layout.get(); }

// Null is allowed and leaves the container without a layout. Children are handed to the new layout
// with null constraints, so constraints given to add do not carry over.
void Container::setLayout(LayoutManager* layout)
{
    if (layout == m_layout.get()) {
        return;
    }
    util::Ref<LayoutManager> next(layout);
    if (const util::Ref<LayoutManager> old = std::move(m_layout)) {
        // The loop runs over a copy, so a layout that changes the child list cannot invalidate the
        // iteration.
        for (const util::Ref<Component>& child : std::vector<util::Ref<Component>>(m_children)) {
            old->removeLayoutComponent(*child);
        }
    }
    m_layout = std::move(next);
    if (layout != nullptr) {
        for (const util::Ref<Component>& child : std::vector<util::Ref<Component>>(m_children)) {
            layout->addLayoutComponent(*child, nullptr);
        }
    }
}

// Looks at direct children only, front to back, and does not ask whether they are visible. Gives
// null when none contains the point, unlike findComponentAt, which falls back on the container
// itself.
Component* Container::getComponentAt(const Point& point)
{
    for (const util::Ref<Component>& child : m_children) {
        if (child->contains(point)) {
            return child.get();
        }
    }
    return nullptr;
}

Component* Container::getComponentAt(int x, int y) { return getComponentAt(Point(x, y)); }

// Finds the deepest visible component under the point, given in this container's coordinates. The
// container's own bounds and visibility are not tested, so the result is never null.
const Component* Container::findComponentAt(const Point& point) const
{
    for (const util::Ref<Component>& child : m_children) {
        if (!child->isVisible() || !child->contains(point)) {
            continue;
        }
        if (const auto* container = dynamic_cast<const Container*>(child.get())) {
            Point inner = point;
            // The point moves into the child's coordinates: for a child at (10, 20), the point
            // (15, 25) becomes (5, 5). The frontmost hit decides, and siblings behind it are not
            // tried.
            inner.translate(-child->getX(), -child->getY());
            return container->findComponentAt(inner);
        }
        return child.get();
    }
    return this;
}

Component* Container::findComponentAt(const Point& point)
{
    return const_cast<Component*>(static_cast<const Container*>(this)->findComponentAt(point));
}

const Component* Container::findComponentAt(int x, int y) const { return findComponentAt(Point(x, y)); }

Component* Container::findComponentAt(int x, int y) { return findComponentAt(Point(x, y)); }

Dimension Container::getPreferredSize() const
{
    // The layout is asked only while no size has been set; otherwise, or without a layout, the
    // base class answers. The minimum and maximum sizes follow the same rule.
    if (!isPreferredSizeSet() && m_layout) {
        return m_layout->getPreferredSize(const_cast<Container&>(*this));
    }
    return Component::getPreferredSize();
}

Dimension Container::getMinimumSize() const
{
    if (!isMinimumSizeSet() && m_layout) {
        return m_layout->getMinimumSize(const_cast<Container&>(*this));
    }
    return Component::getMinimumSize();
}

Dimension Container::getMaximumSize() const
{
    if (!isMaximumSizeSet() && m_layout) {
        return m_layout->getMaximumSize(const_cast<Container&>(*this));
    }
    return Component::getMaximumSize();
}

// True only under an AbsoluteLayout or a type derived from it; without a layout it is false.
bool Container::isValidateRoot() const { return dynamic_cast<const AbsoluteLayout*>(m_layout.get()) != nullptr; }

void Container::validate()
{
    Component::validate();
    if (!isDisplayable()) {
        return;
    }
    // A child's layout may change the list; each child is visited while it is still here.
    for (size_t i = 0; i < m_children.size(); ++i) {
        // The reference keeps the child alive if its own validation removes it from this
        // container.
        const util::Ref<Component> child = m_children[i];
        child->validate();
    }
}

void Container::doLayout()
{
    if (m_layout) {
        // Holds the layout for the length of the call, even if setLayout replaces it meanwhile.
        const util::Ref<LayoutManager> layout = m_layout;
        layout->layoutContainer(*this);
    }
}

// The container is notified before its children; removeNotify goes the other way, so children are
// notified while their container has yet to run its own base step.
void Container::addNotify()
{
    Component::addNotify();
    for (size_t i = 0; i < m_children.size(); ++i) {
        const util::Ref<Component> child = m_children[i];
        child->addNotify();
    }
}

void Container::removeNotify()
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        const util::Ref<Component> child = m_children[i];
        child->removeNotify();
    }
    Component::removeNotify();
}

// Children are painted from the back (last index) to the front, each clipped to its bounds.
// Without clipping the saved clip is this container's own area, in its own coordinates.
void Container::paintChildren(Graphics& g)
{
    auto* g2d = dynamic_cast<Graphics2d*>(&g);
    const AffineTransform savedTransform = g2d != nullptr ? g2d->getTransform() : AffineTransform();
    const bool clipWasEnabled = g.isClipEnabled();
    const Rectangle savedClip = clipWasEnabled ? g.getClipBounds() : Rectangle(0, 0, getWidth(), getHeight());
    g.setClipEnabled(true);
    if (!clipWasEnabled) {
        // The stored clip is stale while clipping is off.
        g.setClip(savedClip);
    }
    // Painting never changes the list, but a child's paint is not trusted with it: the children
    // are held while the paint lasts, and one that has left meanwhile is not painted.
    const std::vector<util::Ref<Component>> children(m_children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Component* child = it->get();
        if (child->getParent() != this) {
            continue;
        }
        g.clipRect(child->getX(), child->getY(), child->getWidth(), child->getHeight());
        // Read before the translation, so it is still in this container's coordinates. A child
        // with less than one unit of clip in either direction is skipped.
        const Rectangle clip = g.getClipBounds();
        if (clip.getWidth() >= 1 && clip.getHeight() >= 1) {
            g.setColor(child->getForegroundColor());
            g.setFont(child->getFont());
            // Moves the origin to the child's corner, so the child paints from (0, 0).
            g.translate(child->getX(), child->getY());
            child->paint(g);
            g.translate(-child->getX(), -child->getY());
        }
        if (g2d != nullptr) {
            // Drops any transform the child's paint left behind; a plain Graphics has only the
            // reverse translation above.
            g2d->setTransform(savedTransform);
        }
        // The clip was narrowed for this child and must be widened again before the next one.
        g.setClip(savedClip);
    }
    g.setClipEnabled(clipWasEnabled);
}

} // namespace ui
