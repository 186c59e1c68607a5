/*
 * Keeps a fixed set of insets and reports them unchanged, whichever component is asked about.
 */
#include "ui/core/EmptyBorder.h"

namespace ui {

EmptyBorder::EmptyBorder(int top, int left, int bottom, int right) : m_insets(top, left, bottom, right) {}

EmptyBorder::EmptyBorder(const Insets& insets) : m_insets(insets) {}

EmptyBorder::~EmptyBorder() = default;

Insets EmptyBorder::getBorderInsets(Component&) const { return m_insets; }

} // namespace ui
