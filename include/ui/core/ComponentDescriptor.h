#pragma once

namespace ui {

class Component;
class ElementReader;

// One component type as documents and interface files know it: its tag, its allocator, the
// interface reader's attribute group for it and its script class. Each widget family keeps its
// types' descriptors; the document's list of component types (ui/document/ComponentTypes.h)
// holds them all, and the document and the reader reach widgets only through it.
struct ComponentDescriptor {
    // Makes the object with one reference, stores its own address in the slot when one is given
    // and answers its component part.
    using Allocator = Component* (*)(void** object);
    // Builds the element read (usually through the element's create), applies its attributes
    // and builds its children; null when the element is skipped.
    using AttributeGroup = Component* (*)(ElementReader& element);

    // The element name in interface files and the tag documents make the type by.
    const char* tag;
    // Null when documents do not make the type by its tag.
    Allocator allocator;
    // Null when interface files do not name the type.
    AttributeGroup attributes;
    // The allocated object's class as the script modules bind it ("ui::Dial"); the document asks
    // the bindings for its script type when it registers the type. Null without an allocator.
    const char* scriptClass;
};

// The allocator of a type made by its default constructor.
template <class T>
Component* allocateComponent(void** object)
{
    T* created = new T();
    if (object != nullptr) {
        *object = created;
    }
    return created;
}

} // namespace ui
