/*
 * Defines the destructor out of line; it has no body of its own.
 */
#include "ui/graphics/MultiResolutionImage.h"

namespace ui {

MultiResolutionImage::~MultiResolutionImage() = default;

} // namespace ui
