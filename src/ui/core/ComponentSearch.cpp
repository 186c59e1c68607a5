/*
 * Finds a component by a path of names: the path is cut into parts, the first must name the root,
 * and later parts lead down through containers one level at a time.
 */
#include "ui/core/ComponentSearch.h"

#include <string_view>
#include <vector>

#include "ui/core/Container.h"

namespace ui {

ComponentSearch::ComponentSearch(Component* root) : m_root(root) {}

ComponentSearch::~ComponentSearch() = default;

// Returns null when a name has no match. The first child with a matching name is taken and the
// search never backs up, so among siblings of equal name only the frontmost is searched.
Component* ComponentSearch::findComponent(const char* path) const
{
    if (path == nullptr || !m_root || m_root->getName() == nullptr) {
        return nullptr;
    }
    std::vector<std::string_view> parts;
    const std::string_view text(path);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(NAMESPACE_SEPARATOR, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Empty parts are skipped, so leading, trailing or doubled separators do not matter.
        if (end > start) {
            parts.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    if (parts.empty() || parts.front() != m_root->getName()) {
        return nullptr;
    }
    Component* current = m_root.get();
    for (size_t i = 1; i < parts.size(); ++i) {
        const auto* container = dynamic_cast<const Container*>(current);
        if (container == nullptr) {
            return nullptr;
        }
        Component* next = nullptr;
        for (uint32_t k = 0; k < container->getComponentCount() && next == nullptr; ++k) {
            Component* child = container->getComponent(k);
            if (child->getName() != nullptr && parts[i] == child->getName()) {
                next = child;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return current;
}

} // namespace ui
