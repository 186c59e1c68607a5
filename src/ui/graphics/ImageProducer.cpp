/*
 * Keeps the consumers of an image in the order they were added; null is not taken in.
 */
#include "ui/graphics/ImageProducer.h"

#include <algorithm>

#include "util/Log.h"

namespace ui {

ImageProducer::ImageProducer() = default;

ImageProducer::~ImageProducer() = default;

void ImageProducer::addConsumer(ImageConsumer* consumer)
{
    if (consumer != nullptr) {
        // Duplicates are kept. A consumer added twice counts as two, and removeConsumer takes out
        // the first entry only, so isConsumer stays true until the second removal.
        m_consumers.push_back(consumer);
    }
}

ImageConsumer* ImageProducer::getConsumer(unsigned index) const
{
    if (index >= m_consumers.size()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ImageProducer::getConsumer: no consumer " << index << " of "
                                          << m_consumers.size() << ".";
        return nullptr;
    }
    return m_consumers[index];
}

unsigned ImageProducer::getConsumerCount() const
{
    return static_cast<unsigned>(m_consumers.size());
}

bool ImageProducer::isConsumer(ImageConsumer* consumer) const
{
    return consumer != nullptr && std::find(m_consumers.begin(), m_consumers.end(), consumer) != m_consumers.end();
}

void ImageProducer::removeConsumer(ImageConsumer* consumer)
{
    const auto found = std::find(m_consumers.begin(), m_consumers.end(), consumer);
    if (found != m_consumers.end()) {
        // Later consumers move down by one index, which matters to a loop over getConsumer that
        // removes on the way.
        m_consumers.erase(found);
    }
}

} // namespace ui
