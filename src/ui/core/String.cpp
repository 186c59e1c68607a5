/*
 * Builds a string from C text, storing null as empty text.
 */
#include "ui/core/String.h"

namespace ui {

String::String(const char* text) : m_text(text != nullptr ? text : "") {}

String::~String() = default;

} // namespace ui
