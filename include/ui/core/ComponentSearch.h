#pragma once

#include "ui/core/Component.h"
#include "util/Ref.h"

namespace ui {

// Finds a component by a dotted path of names from a root, for scripts: "root.child.leaf".
// Holds one reference on the root for its whole life. Main thread.
class ComponentSearch {
public:
    static constexpr char NAMESPACE_SEPARATOR = '.';

    // The root may be null.
    explicit ComponentSearch(Component* root);
    ~ComponentSearch();
    ComponentSearch(const ComponentSearch&) = delete;
    ComponentSearch& operator=(const ComponentSearch&) = delete;

    Component* getRootComponent() const { return m_root.get(); }
    // The first part names the root; each further part the first child with that name. Empty
    // parts are skipped. Null when nothing matches or the path is null. Not retained for the
    // caller; valid while the tree keeps the component.
    Component* findComponent(const char* path) const;

private:
    util::Ref<Component> m_root;
};

} // namespace ui
