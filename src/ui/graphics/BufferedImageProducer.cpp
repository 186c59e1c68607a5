#include "ui/graphics/BufferedImageProducer.h"

#include "ui/graphics/BufferedImage.h"
#include "ui/graphics/ColorModel.h"
#include "ui/graphics/ImageConsumer.h"
#include "ui/graphics/Raster.h"

namespace ui {

BufferedImageProducer::BufferedImageProducer(BufferedImage* image)
    : m_image(image)
{
}

BufferedImageProducer::~BufferedImageProducer() = default;

// Consumers are taken by index with the count read again for each, so one that removes itself
// while it is served cannot leave the loop on a stale entry.
void BufferedImageProducer::produce()
{
    ColorModel* model = m_image->getColorModel();
    const int pixelBytes = model->getPixelSizeInBytes();
    for (unsigned i = 0; i < getConsumerCount(); ++i) {
        ImageConsumer* consumer = getConsumer(i);
        consumer->setColorModel(model);
        consumer->setDimensions(m_image->getWidth(), m_image->getHeight());
        consumer->setHints(IMAGE_HINT_SINGLE_PASS);
        for (int row = 0; row < m_image->getTileCountY(); ++row) {
            for (int column = 0; column < m_image->getTileCountX(); ++column) {
                Raster* tile = m_image->getTile(column, row);
                const int x = tile->getMinX();
                const int y = tile->getMinY();
                consumer->setPixels(x, y, tile->getWidth(), tile->getHeight(), model, tile->getPixel(x, y), 0,
                    static_cast<unsigned>(tile->getWidth() * pixelBytes));
            }
        }
    }
}

} // namespace ui
