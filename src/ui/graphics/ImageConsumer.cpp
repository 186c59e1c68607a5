/*
 * Defines the destructor out of line; it has no body of its own.
 */
#include "ui/graphics/ImageConsumer.h"

namespace ui {

ImageConsumer::~ImageConsumer() = default;

} // namespace ui
