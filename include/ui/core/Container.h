#pragma once

#include <cstdint>
#include <vector>

#include "ui/core/Component.h"

namespace ui {

class LayoutManager;

// A component with an ordered list of children and an optional layout manager. The list order
// is the z-order: the child at index 0 is in front (hit first, painted last). The container
// retains each child once and tells it when it joins or leaves a displayable tree.
//
// Indexes and components that scripts pass in are checked: a bad one logs a warning and
// changes nothing. Main thread only.
class Container : public Component {
public:
    // The deepest a component tree may be, counted in components from its root: an add that
    // would go past it is refused, so teardown, layout and painting never recurse deeper.
    static constexpr uint32_t MAX_TREE_DEPTH = 128;

    explicit Container(Container* parent = nullptr);
    ~Container() override;

    void addNotify() override;
    void removeNotify() override;
    Dimension getMaximumSize() const override;
    Dimension getMinimumSize() const override;
    Dimension getPreferredSize() const override;
    bool isValidateRoot() const override;
    void validate() override;

    // Inserts the child at the index (at most the count). A component that has a parent is
    // taken out of it first; the container itself, an ancestor of it, null, or a child whose
    // subtree would make the tree deeper than MAX_TREE_DEPTH is refused.
    virtual void add(Component* component, uint32_t index, const void* constraints);
    // The deepest visible component under the point (this container's coordinates); the
    // container itself when no visible child is there. Valid until the tree changes.
    virtual Component* findComponentAt(int x, int y);
    virtual const Component* findComponentAt(int x, int y) const;
    virtual Component* findComponentAt(const Point& point);
    virtual const Component* findComponentAt(const Point& point) const;
    // Null for an index at or beyond the count. Valid while the child stays here.
    virtual Component* getComponent(uint32_t index) const;
    // The first child, visible or not, that contains the point; null when none.
    virtual Component* getComponentAt(int x, int y);
    virtual Component* getComponentAt(const Point& point);
    virtual uint32_t getComponentCount() const;
    virtual LayoutManager* getLayout() const;
    virtual void remove(uint32_t index);
    // Replaces the layout; the children are offered to the new one with null constraints.
    virtual void setLayout(LayoutManager* layout);

    void add(Component* component);
    void add(Component* component, const void* constraints);
    void add(Component* component, uint32_t index);
    // A component that is not a child is ignored.
    void remove(Component* component);
    void removeAll();
    // The child's index, or util::INVALID_INDEX for a component that is not a child.
    uint32_t getComponentZOrder(const Component* component) const;
    // Moves the child to the index (below the count).
    void setComponentZOrder(Component* component, uint32_t index);

protected:
    void doLayout() override;
    void paintChildren(Graphics& g) override;

private:
    // The index of the child, or the count when it is not one.
    size_t indexOf(const Component* component) const;

    std::vector<util::Ref<Component>> m_children;
    util::Ref<LayoutManager> m_layout;
};

} // namespace ui
