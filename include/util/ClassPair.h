#pragma once

#include <cstddef>
#include <string>

namespace util {

// A run-time class registered under a name that is unique in the process. Made by
// allocate_class_pair or allocate_unique_class_pair; freed, with its name, by dispose_class_pair.
class ClassPair {
public:
    const char* getName() const { return m_name.c_str(); }
    ClassPair* getSuperclass() const { return m_superclass; }
    size_t getExtraBytes() const { return m_extraBytes; }

private:
    friend class ClassRegistry;
    ClassPair(ClassPair* superclass, std::string name, size_t extraBytes)
        : m_superclass(superclass), m_name(std::move(name)), m_extraBytes(extraBytes)
    {
    }

    ClassPair* m_superclass;
    std::string m_name;
    size_t m_extraBytes;
};

// Names are at most this many bytes.
constexpr size_t MAX_CLASS_NAME_LENGTH = 255;

// A class under exactly this name; null when the name is taken, empty or too long. Any thread.
ClassPair* allocate_class_pair(ClassPair* superclass, const char* name, size_t extraBytes);

// A class under the first free name made of the base name and a decimal counter from 0
// ("UICocoaPanel0", "UICocoaPanel1", ...). Null, with a warning, when a name cannot be had for
// another reason than being taken (an empty or too long base name). Any thread.
ClassPair* allocate_unique_class_pair(ClassPair* superclass, const char* baseName, size_t extraBytes);

// Frees the class and its name; null is ignored. Any thread.
void dispose_class_pair(ClassPair* classPair);

} // namespace util
