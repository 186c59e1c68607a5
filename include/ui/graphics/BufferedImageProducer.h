#pragma once

#include "ui/graphics/ImageProducer.h"

namespace ui {

class BufferedImage;

// The producer of a buffered image: each consumer gets the colour model, the dimensions, the
// single-pass hint and then every tile, row of tiles by row. No completion is sent.
class BufferedImageProducer : public ImageProducer {
public:
    // The image is not retained: it owns the producer.
    explicit BufferedImageProducer(BufferedImage* image);
    ~BufferedImageProducer() override;

    void produce() override;

private:
    BufferedImage* m_image;
};

} // namespace ui
