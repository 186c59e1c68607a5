#pragma once

#include "ui/graphics/Icon.h"
#include "util/Ref.h"

namespace ui {

class Image;

// An icon that shows an image at its natural size.
class ImageIcon : public Icon {
public:
    // The image is retained; a null image gives an empty icon that draws nothing.
    explicit ImageIcon(Image* image);
    ImageIcon(const ImageIcon&) = delete;
    ImageIcon& operator=(const ImageIcon&) = delete;
    ~ImageIcon() override;

    int getHeight() const override;
    int getWidth() const override;
    void paint(Graphics& g, int x, int y) const override;

private:
    util::Ref<Image> m_image;
};

} // namespace ui
