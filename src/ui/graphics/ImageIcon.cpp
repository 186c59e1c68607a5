/*
 * Lets an image serve as an icon: size and painting are passed on to it, and without an image the
 * icon measures 0 x 0 and paints nothing.
 */
#include "ui/graphics/ImageIcon.h"

#include "ui/graphics/Graphics.h"
#include "ui/graphics/Image.h"

namespace ui {

ImageIcon::ImageIcon(Image* image)
    : m_image(image)
{
}

ImageIcon::~ImageIcon() = default;

int ImageIcon::getHeight() const
{
    return m_image ? m_image->getHeight() : 0;
}

int ImageIcon::getWidth() const
{
    return m_image ? m_image->getWidth() : 0;
}

void ImageIcon::paint(Graphics& g, int x, int y) const
{
    if (m_image) {
        g.drawImage(m_image.get(), x, y);
    }
}

} // namespace ui
