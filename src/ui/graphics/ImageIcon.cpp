#include "ui/graphics/ImageIcon.h"

#include "ui/graphics/Graphics.h"
#include "ui/graphics/Image.h"

namespace ui {

ImageIcon::ImageIcon(Image* image)
    : m_image(image)
{
    util::retain(m_image);
}

ImageIcon::~ImageIcon()
{
    util::release(m_image);
}

int ImageIcon::getHeight() const
{
    return m_image != nullptr ? m_image->getHeight() : 0;
}

int ImageIcon::getWidth() const
{
    return m_image != nullptr ? m_image->getWidth() : 0;
}

void ImageIcon::paint(Graphics& g, int x, int y) const
{
    if (m_image != nullptr) {
        g.drawImage(m_image, x, y);
    }
}

} // namespace ui
