#pragma once

#include "util/RefCount.h"

namespace ui {

// Root of every toolkit object shared by reference.
class Object : public util::RefCount {
public:
    Object() = default;
    ~Object() override;

    // A text owned by the object; the base answers "".
    virtual const char* toString() const;
};

} // namespace ui
