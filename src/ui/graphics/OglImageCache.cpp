/*
 * Keeps a GL texture for an image from the first getTexture() call until the entry is removed,
 * evicted or cleared. An entry registers as a consumer of the image's source and asks it to
 * produce; the source answers through setDimensions(), setColorModel() and setPixels(). A change
 * of size or alpha is at first only flagged in m_reallocate, and new storage is specified before
 * the next pixels go in. The image sits in the corner at texel (0, 0) of a power-of-two texture,
 * with its bottom row first. Calls that create, fill or delete textures need a current GL context.
 */
#include "ui/graphics/OglImageCache.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "platform/SurfaceLimits.h"
#include "ui/graphics/ColorModel.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/ImageProducer.h"
#include "util/Log.h"

namespace ui {

namespace {

// The smallest power of two at least the size; 0 stays 0.
int powerOfTwo(int size)
{
    if (size <= 0) {
        return 0;
    }
    int result = 1;
    // 100 runs through 1, 2, 4 and so on to 128, while 64 stays 64. setSize() passes values
    // already clamped to the texture limit.
    while (result < size) {
        result *= 2;
    }
    return result;
}

} // namespace

// Takes over the texture name, which the destructor deletes. The image must have a source, as
// getTexture() checks beforehand.
OglImageCache::OglImage::OglImage(Image* image, unsigned texture) : m_image(image), m_texture(texture)
{
    // 1-2: sizes, flags, storage.
    setSize(image->getWidth(), image->getHeight());
    // Needs the padded sizes from setSize(), and must come before production so that setPixels()
    // has storage to write into.
    specifyStorage();
    // 3-4: consume the producer.
    m_image->getSource()->addConsumer(this);
    requestProduction();
}

OglImageCache::OglImage::~OglImage()
{
    // The source is reached through the image, so the entry unregisters before it gives up its
    // image reference.
    if (ImageProducer* source = m_image->getSource()) {
        source->removeConsumer(this);
    }
    m_image.reset();
    glDeleteTextures(1, &m_texture);
}

int OglImageCache::getMaxTextureSize()
{
    return std::min(platform::SurfaceLimits::getMaxTextureSize(), MAX_TEXTURE_SIZE);
}

void OglImageCache::OglImage::setSize(int width, int height)
{
    // Negative sizes become 0. An image of 300 x 200 gets a texture of 512 x 256 if the limit
    // allows 300.
    m_width = std::clamp(width, 0, getMaxTextureSize());
    m_height = std::clamp(height, 0, getMaxTextureSize());
    m_textureWidth = powerOfTwo(m_width);
    m_textureHeight = powerOfTwo(m_height);
}

// The storage is filled with transparent black, so that the padding up to the power of two is
// defined wherever linear filtering reaches it.
void OglImageCache::OglImage::specifyStorage()
{
    glBindTexture(GL_TEXTURE_2D, m_texture);
    const GLenum format = m_hasAlpha ? GL_RGBA : GL_RGB;
    const size_t components = m_hasAlpha ? 4 : 3;
    const std::vector<unsigned char> zeros(
        static_cast<size_t>(m_textureWidth) * static_cast<size_t>(m_textureHeight) * components, 0);
    // Rows are tightly packed. With the default alignment of 4, an RGB row of 2 texels would be
    // read as 8 bytes instead of 6, running past the end of the vector.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), m_textureWidth, m_textureHeight, 0, format,
        GL_UNSIGNED_BYTE, zeros.empty() ? nullptr : zeros.data());
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
}

void OglImageCache::OglImage::requestProduction()
{
    // A request made while m_producing is set starts nothing; it leaves a note in m_pending, which
    // imageComplete() reads.
    if (m_producing) {
        m_pending = true;
        return;
    }
    ImageProducer* source = m_image->getSource();
    if (source == nullptr) {
        return;
    }
    m_producing = true;
    m_pending = false;
    source->produce();
    // The producers of this toolkit deliver synchronously and send no completion.
    m_producing = false;
    // Still set if a new size or alpha was announced but no pixels followed, since setPixels()
    // clears it. The old storage would then no longer match the sizes.
    if (m_reallocate) {
        specifyStorage();
        m_reallocate = false;
    }
}

void OglImageCache::OglImage::imageComplete(ImageStatus)
{
    if (m_reallocate) {
        specifyStorage();
        m_reallocate = false;
    }
    // Cleared before the pending request runs, or requestProduction() would just note it again.
    m_producing = false;
    if (m_pending) {
        m_pending = false;
        requestProduction();
    }
}

void OglImageCache::OglImage::setColorModel(ColorModel* model)
{
    const bool alpha = model != nullptr && model->hasAlpha();
    if (alpha != m_hasAlpha) {
        m_hasAlpha = alpha;
        // Not respecified here, because a change of dimensions may follow; one new storage then
        // serves both.
        m_reallocate = true;
    }
}

void OglImageCache::OglImage::setDimensions(int width, int height)
{
    if (width != m_width || height != m_height) {
        setSize(width, height);
        m_reallocate = true;
    }
}

void OglImageCache::OglImage::setHints(ImageHint)
{
}

void OglImageCache::OglImage::setPixels(int x, int y, int width, int height, ColorModel* model,
    const unsigned char* pixels, unsigned offset, unsigned scanSize)
{
    // Must precede the upload: the rectangle has to fit the new storage, and respecifying
    // afterwards would wipe the pixels just written.
    if (m_reallocate) {
        specifyStorage();
        m_reallocate = false;
    }
    // A rectangle that starts left of or above the image is dropped whole, whereas one that runs
    // over the right or bottom edge is clipped.
    if (model == nullptr || pixels == nullptr || x < 0 || y < 0) {
        return;
    }
    // Only the part inside the image reaches the texture.
    const int w = std::min(width, m_width - x);
    const int h = std::min(height, m_height - y);
    const int pixelBytes = model->getPixelSizeInBytes();
    // A source row must hold at least the clipped width: 10 pixels of 4 bytes need a scanSize of
    // 40 or more.
    if (w <= 0 || h <= 0 || pixelBytes <= 0 || scanSize < static_cast<unsigned>(w * pixelBytes)) {
        return;
    }
    const int components = m_hasAlpha ? 4 : 3;
    std::vector<float> buffer(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(components));
    float* texel = buffer.data();
    // Texel row i comes from source row h - 1 - i: rows are stored bottom first.
    for (int i = 0; i < h; ++i) {
        const unsigned char* row = pixels + offset + static_cast<size_t>(scanSize) * static_cast<size_t>(h - 1 - i);
        for (int column = 0; column < w; ++column) {
            const unsigned char* pixel = row + static_cast<size_t>(column) * static_cast<size_t>(pixelBytes);
            *texel++ = model->getRed(pixel);
            *texel++ = model->getGreen(pixel);
            *texel++ = model->getBlue(pixel);
            // The texel layout follows the storage, not the model of this call, so a model without
            // alpha fills the fourth component with opaque.
            if (m_hasAlpha) {
                *texel++ = model->hasAlpha() ? model->getAlpha(pixel) : 1.0f;
            }
        }
    }
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // y counts from the top of the image and texture rows from the bottom. In an image 100 high, y
    // 10 with 20 rows fills texture rows 70 to 89, and source row 0 lands in row 89.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, m_height - y - h, w, h, m_hasAlpha ? GL_RGBA : GL_RGB, GL_FLOAT,
        buffer.data());
}

bool OglImageCache::OglImage::imageUpdate(Image*, ImageUpdateType, int, int, int, int)
{
    // The changed area is not looked at; the whole image is produced again.
    requestProduction();
    return true;
}

OglImageCache::~OglImageCache()
{
    clear();
}

// Returns 0 for a null image, one without a source or one that is too large. Any other result
// belongs to the cache and must not be deleted by the caller.
unsigned OglImageCache::getTexture(Image* image)
{
    if (image == nullptr) {
        return 0;
    }
    const auto found = m_entries.find(image);
    if (found != m_entries.end()) {
        return found->second->getTexture();
    }
    if (image->getSource() == nullptr) {
        return 0;
    }
    // Refused here because setSize() would clamp the size and cut the image. Nothing is cached, so
    // the warning repeats with each request.
    if (image->getWidth() > getMaxTextureSize() || image->getHeight() > getMaxTextureSize()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "OglImageCache: image of " << image->getWidth() << " x "
                                          << image->getHeight() << " is too large for a texture (the driver draws "
                                          << getMaxTextureSize() << ").";
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    auto* entry = new OglImage(image, texture);
    m_entries.emplace(image, entry);
    return texture;
}

// Gives the padded size, by which texture coordinates are divided: the right edge of an image 300
// wide in a 512 texture is at 300 / 512, about 0.586. Without an entry it is 0 x 0, so
// getTexture() has to come first.
Dimension OglImageCache::getTextureSize(Image* image) const
{
    const auto found = m_entries.find(image);
    if (found == m_entries.end()) {
        return Dimension(0, 0);
    }
    return Dimension(found->second->getTextureWidth(), found->second->getTextureHeight());
}

void OglImageCache::removeImage(Image* image)
{
    const auto found = m_entries.find(image);
    if (found != m_entries.end()) {
        delete found->second;
        m_entries.erase(found);
    }
}

void OglImageCache::clear()
{
    for (auto& entry : m_entries) {
        delete entry.second;
    }
    m_entries.clear();
}

unsigned OglImageCache::evictUnused()
{
    unsigned evicted = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // The entry itself holds a reference, so a count of 1 means that nothing else refers to
        // the image.
        if (it->first->getRefCount() <= 1) {
            delete it->second;
            it = m_entries.erase(it);
            ++evicted;
        } else {
            ++it;
        }
    }
    return evicted;
}

} // namespace ui
