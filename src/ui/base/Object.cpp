/*
 * Supplies a default toString whose result is a literal that callers must not free.
 */
#include "ui/base/Object.h"

namespace ui {

Object::~Object() = default;

const char* Object::toString() const
{
    return "";
}

} // namespace ui
