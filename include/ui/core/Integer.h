#pragma once

#include <cstdint>
#include <string>

#include "ui/base/Object.h"

namespace ui {

// A boxed 32-bit integer, shown as its decimal text. Reference counted.
class Integer : public Object {
public:
    explicit Integer(int32_t value);
    ~Integer() override;

    int32_t intValue() const { return m_value; }
    const char* toString() const override { return m_text.c_str(); }

private:
    int32_t m_value;
    std::string m_text;
};

} // namespace ui
