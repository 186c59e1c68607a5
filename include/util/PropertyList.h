#pragma once

#include <map>
#include <string>
#include <vector>

namespace util {

// The single-precision type of the real-valued property accessors.
using real = float;

// A table from names to lists of value texts, whatever the values' types. Numbers are written
// and read in the C locale, whatever the process's locale. Not shared between threads.
class PropertyList {
public:
    PropertyList() = default;

    // Each getter answers the default when the name is absent or the index is not below the number
    // of values.
    // "true" / "false" in any letter case, otherwise whether the integer value is non-zero.
    bool getBool(const char* name, bool defaultValue = false, int index = 0) const;
    int getInt(const char* name, int defaultValue = 0, int index = 0) const;
    real getReal(const char* name, real defaultValue = 0.0f, int index = 0) const;
    // The stored text, owned by the list and valid until that value changes.
    const char* getString(const char* name, const char* defaultValue = "", int index = 0) const;

    // Stores the value as text ("true"/"false", "%d", "%f" or the text) at the index: one past the
    // last value appends, a lower index replaces. An index beyond that, a negative one, a null
    // name or a null text is refused with a warning. Answers whether the value was stored.
    bool setProperty(const char* name, bool value, int index = 0);
    bool setProperty(const char* name, int value, int index = 0);
    bool setProperty(const char* name, real value, int index = 0);
    bool setProperty(const char* name, const char* value, int index = 0);

    // setProperty of each value at the indexes 0 to count - 1; later values stay.
    bool setProperty(const char* name, const bool* values, int count);
    bool setProperty(const char* name, const int* values, int count);
    bool setProperty(const char* name, const real* values, int count);
    bool setProperty(const char* name, const char* const* values, int count);

private:
    const std::string* find(const char* name, int index) const;
    bool store(const char* name, std::string value, int index);
    template <typename T>
    bool storeAll(const char* name, const T* values, int count);

    std::map<std::string, std::vector<std::string>> m_properties;
};

} // namespace util
