#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/base/Insets.h"
#include "ui/graphics/Color.h"
#include "util/Ref.h"

namespace ui {

class Component;
class Container;
class Image;
class Object;

// One element of an interface file as the attribute groups of the component types see it: the
// reader's value parsers over the element's attributes, the groups that every component and
// container share, and the building of child elements. The interface reader implements it
// (ui::XmlReader). A bad value is logged with the element's line and gives the fallback. Main
// thread, for the duration of one attribute group's call.
class ElementReader {
public:
    // A word of an enumerated attribute and its value.
    struct Word {
        const char* text;
        int32_t value;
    };

    virtual const char* getTag() const = 0;
    // The document's new component of the element's tag, named by the "name" attribute; null
    // (logged by the document) when the tag is not registered.
    virtual Component* create() = 0;
    // The document keeps the object (one reference of its own) for as long as it lives; false,
    // logged, when it refuses.
    virtual bool keep(util::RefCount* object) = 0;

    // --- shared attribute groups ---
    // Name, bounds, sizes, enabled, focusable, visible, colours, font, border and tool tip.
    virtual void applyComponentAttributes(Component& component) = 0;
    // The component attributes, then the layout and its settings.
    virtual void applyContainerAttributes(Container& container) = 0;
    // The child elements added to the container (under the border layout's region elements
    // when the container has one).
    virtual void buildChildren(Container& container) = 0;
    // The children of each "layer" element added at that layer (0, 1, ...).
    virtual void buildLayers(Container& container) = 0;
    // Each child element of the name, in document order, as an element of its own (whose tag is
    // the name); other children are not visited.
    virtual void forEachChild(const char* name, const std::function<void(ElementReader&)>& visit) = 0;
    // The items of a list or combo-box model, in order: each child element that builds into a
    // component, and each "string" child as a new ui::String of its "value" attribute that the
    // document keeps (none when the document refuses it).
    virtual void buildItems(const std::function<void(Object& item)>& add) = 0;

    // --- values ---
    virtual std::string readText(const char* name, const std::string& fallback) = 0;
    virtual bool readBoolean(const char* name, bool fallback) = 0;
    virtual int32_t readInteger(const char* name, int32_t fallback) = 0;
    virtual double readReal(const char* name, double fallback) = 0;
    virtual Color readColor(const char* name, const Color& fallback) = 0;
    virtual Insets readInsets(const char* name, const Insets& fallback) = 0;
    virtual int32_t readWord(const char* name, const Word* words, size_t count, int32_t fallback) = 0;
    // The attribute as a file path (relative to the interface file's folder, or "archive|entry");
    // empty when absent or empty.
    virtual std::string readPath(const char* name) = 0;
    // The multi-resolution image of the attribute's comma-separated paths; null when there are
    // no paths or one fails (logged).
    virtual util::Ref<Image> readImage(const char* name) = 0;

protected:
    ~ElementReader() = default;
};

} // namespace ui
