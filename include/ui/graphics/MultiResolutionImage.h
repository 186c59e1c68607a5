#pragma once

#include <vector>

namespace ui {

class Image;

// An image that comes in several resolutions of one picture.
class MultiResolutionImage {
public:
    virtual ~MultiResolutionImage();

    // The variant that fits a destination of the size, in device pixels.
    virtual Image* getResolutionVariant(double width, double height) const = 0;
    // Every variant; the list holds no references.
    virtual std::vector<Image*> getResolutionVariants() const = 0;
};

} // namespace ui
