#pragma once

#include <vector>

namespace ui {

class ImageConsumer;

// Delivers an image's pixels to its consumers. Consumers are not retained; the same consumer
// may be registered more than once.
class ImageProducer {
public:
    ImageProducer();
    ImageProducer(const ImageProducer&) = delete;
    ImageProducer& operator=(const ImageProducer&) = delete;
    virtual ~ImageProducer();

    // Delivers the pixels to every consumer, synchronously.
    virtual void produce() = 0;

    // Appends the consumer; null is ignored.
    void addConsumer(ImageConsumer* consumer);
    // The consumer at the index, or null (logged) beyond the list.
    ImageConsumer* getConsumer(unsigned index) const;
    unsigned getConsumerCount() const;
    bool isConsumer(ImageConsumer* consumer) const;
    // Removes the first entry of the consumer.
    void removeConsumer(ImageConsumer* consumer);

private:
    std::vector<ImageConsumer*> m_consumers;
};

} // namespace ui
