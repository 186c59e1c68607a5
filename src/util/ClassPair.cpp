/*
 * Creates and destroys class pairs whose names are unique within the process. The free functions
 * go through one registry, which maps each name in use to its object under a mutex. Disposal both
 * frees the name and deletes the object, so a registered pair has to end through
 * dispose_class_pair, or the table would keep a dangling pointer.
 */
#include "util/ClassPair.h"

#include <cstring>
#include <map>
#include <mutex>

#include "util/Log.h"

namespace util {

// The process-wide table of class names in use.
class ClassRegistry {
public:
    enum Result { ALLOCATED, TAKEN, INVALID };

    static ClassRegistry& instance()
    {
        static ClassRegistry registry;
        return registry;
    }

    // The lookup and the insertion share one lock, so two threads cannot both take a name.
    // classPair is null after any result but ALLOCATED.
    Result allocate(ClassPair* superclass, const std::string& name, size_t extraBytes, ClassPair*& classPair)
    {
        classPair = nullptr;
        if (name.empty() || name.size() > MAX_CLASS_NAME_LENGTH) {
            return INVALID;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_classes.count(name) != 0) {
            return TAKEN;
        }
        classPair = new ClassPair(superclass, name, extraBytes);
        m_classes.emplace(name, classPair);
        return ALLOCATED;
    }

    void dispose(ClassPair* classPair)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_classes.find(classPair->m_name);
        // The object's name is read for the lookup, so the pointer must still be live. The pointer
        // is compared too, so that a different object with the same name does not remove the
        // registered one.
        if (found == m_classes.end() || found->second != classPair) {
            UTIL_LOG(LOG_LEVEL_WARNING) << "dispose_class_pair: unknown class.";
            return;
        }
        m_classes.erase(found);
        delete classPair;
    }

private:
    std::mutex m_mutex;
    std::map<std::string, ClassPair*> m_classes;
};

ClassPair* allocate_class_pair(ClassPair* superclass, const char* name, size_t extraBytes)
{
    ClassPair* classPair = nullptr;
    if (name != nullptr) {
        ClassRegistry::instance().allocate(superclass, name, extraBytes, classPair);
    }
    return classPair;
}

ClassPair* allocate_unique_class_pair(ClassPair* superclass, const char* baseName, size_t extraBytes)
{
    const std::string base = baseName != nullptr ? baseName : "";
    // Tries suffixes from 0 upwards: with "Foo0" and "Foo1" in use, the base "Foo" yields "Foo2".
    // The loop goes on only while names are taken; a name that grows too long ends it.
    for (unsigned long long n = 0;; ++n) {
        ClassPair* classPair = nullptr;
        const std::string name = base + std::to_string(n);
        const ClassRegistry::Result result =
            base.empty() ? ClassRegistry::INVALID
                         : ClassRegistry::instance().allocate(superclass, name, extraBytes, classPair);
        if (result == ClassRegistry::ALLOCATED) {
            return classPair;
        }
        if (result != ClassRegistry::TAKEN) {
            UTIL_LOG(LOG_LEVEL_WARNING) << "allocate_unique_class_pair: no class can be named \"" << name << "\".";
            return nullptr;
        }
    }
}

void dispose_class_pair(ClassPair* classPair)
{
    if (classPair != nullptr) {
        ClassRegistry::instance().dispose(classPair);
    }
}

} // namespace util
