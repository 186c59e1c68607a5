#pragma once

#include <string>

#include "ui/base/Object.h"

namespace ui {

// A boxed text (an owned copy). Reference counted.
class String : public Object {
public:
    // Null is taken as "".
    explicit String(const char* text);
    ~String() override;

    const char* toString() const override { return m_text.c_str(); }

private:
    std::string m_text;
};

} // namespace ui
