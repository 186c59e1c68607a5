/*
 * Pairs a 32-bit integer with its decimal text, built at construction.
 */
#include "ui/core/Integer.h"

namespace ui {

Integer::Integer(int32_t value) : m_value(value), m_text(std::to_string(value)) {}

Integer::~Integer() = default;

} // namespace ui
