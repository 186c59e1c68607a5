#pragma once

#include <string>
#include <vector>

#include "ui/graphics/AbstractMultiResolutionImage.h"
#include "util/Ref.h"

namespace ui {

// Resolution variants of one picture in the order given, each retained; the first is the base
// image. Main thread.
class BaseMultiResolutionImage : public AbstractMultiResolutionImage {
public:
    // Retains each variant; null entries are logged and left out. An empty list gives an image
    // of size 0 without variants.
    explicit BaseMultiResolutionImage(const std::vector<Image*>& variants);
    ~BaseMultiResolutionImage() override;

    // The name of a file's high-resolution variant: "@2x" inserted before the extension of
    // the file name ("knob.png" gives "knob@2x.png"), or appended when the file name has none.
    // A '.' in a folder or archive name is not an extension.
    static std::string getHighResolutionPath(const char* path);

    // Does nothing.
    void flush() override;
    // The first variant, or null when there is none.
    Image* getBaseImage() const override;
    // The first variant in list order at least width x height; the last when none is; null
    // when there are no variants.
    Image* getResolutionVariant(double width, double height) const override;
    std::vector<Image*> getResolutionVariants() const override;

private:
    std::vector<util::Ref<Image>> m_variants;
};

} // namespace ui
