#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "util/RefCount.h"

// Small classes shaped like the toolkit's, for testing the binding run time: multiple bases that
// put the reference-counted part at another address, a container that retains its children,
// static functions and constants, inherited operators and down-casts.
namespace probe {

// A plain polymorphic base, not reference counted.
class Shape {
public:
    virtual ~Shape() = default;
    virtual int kind() const { return 1; }
    int tag = 7;
};

class Component : public util::RefCount {
public:
    ~Component() override = default;
    virtual int kind() const { return 2; }
    int ping() const { return 42; }
    // Ordered by their order numbers, for the inherited "__lt".
    bool operator<(const Component& other) const { return order < other.order; }
    int order = 0;
};

class Label : public Component {
public:
    int kind() const override { return 3; }
};

// Its Component part lies behind the Shape part: two addresses for one object.
class Button : public Shape, public Component {
public:
    int kind() const override { return 4; }

    static Button* create() { return new Button; }
    // Defined out of the class: a read-only value for scripts.
    static const int LIMIT;
};

class Container : public Component {
public:
    ~Container() override
    {
        for (Component* child : m_children) {
            util::release(child);
        }
    }
    // Retains the child.
    void add(Component* child)
    {
        if (child != nullptr) {
            util::retain(child);
            m_children.push_back(child);
        }
    }
    int getChildCount() const { return static_cast<int>(m_children.size()); }
    Component* getChild(int index) const
    {
        return index >= 0 && index < getChildCount() ? m_children[static_cast<size_t>(index)] : nullptr;
    }

private:
    std::vector<Component*> m_children;
};

inline Button* castToButton(Component* component) { return dynamic_cast<Button*>(component); }
inline Label* castToLabel(Component* component) { return dynamic_cast<Label*>(component); }
// The Component part of a button, at its own address.
inline Component* asComponent(Button* button) { return button; }
// The addresses of the two wrappers' objects differ, yet they are one object.
inline bool sameObjectAtOtherAddress(Button* button, Component* component)
{
    return static_cast<void*>(button) != static_cast<void*>(component) && static_cast<Component*>(button) == component;
}

// Holds a copy of a text, as the tokenizer does; counts the live holders.
class Holder {
public:
    explicit Holder(const char* text) : m_text(text != nullptr ? text : "") { ++s_live; }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() { --s_live; }
    static int live() { return s_live; }

private:
    std::string m_text;
    static inline int s_live = 0;
};

// A library call that throws, as a failed allocation does.
inline void failWithException()
{
    throw std::runtime_error("probe failure");
}

} // namespace probe
