/*
 * Defines the destructor out of line; it has no body of its own.
 */
#include "ui/graphics/ImageListener.h"

namespace ui {

ImageListener::~ImageListener() = default;

} // namespace ui
