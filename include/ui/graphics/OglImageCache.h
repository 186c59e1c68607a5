#pragma once

#include <map>

#include "ui/base/Dimension.h"
#include "ui/graphics/ImageConsumer.h"
#include "ui/graphics/ImageListener.h"
#include "util/Ref.h"

namespace ui {

class Image;

// One OpenGL texture per image, filled by consuming the image's producer the first time the
// image is drawn. Textures are padded to powers of two (the padding transparent black) and hold
// the image bottom row first. Used inside OglGraphics operations, with the context locked and
// current; no lock of its own.
class OglImageCache {
public:
    // An image's texture: a consumer of its producer and a listener of its updates.
    class OglImage : public ImageConsumer, public ImageListener {
    public:
        // Retains the image, specifies the texture's storage and requests a production.
        OglImage(Image* image, unsigned texture);
        // Stops consuming, releases the image and deletes the texture.
        ~OglImage() override;
        OglImage(const OglImage&) = delete;
        OglImage& operator=(const OglImage&) = delete;

        void imageComplete(ImageStatus status) override;
        void setColorModel(ColorModel* model) override;
        void setDimensions(int width, int height) override;
        void setHints(ImageHint hints) override;
        void setPixels(int x, int y, int width, int height, ColorModel* model, const unsigned char* pixels,
            unsigned offset, unsigned scanSize) override;
        // Requests a production; answers true.
        bool imageUpdate(Image* image, ImageUpdateType type, int x, int y, int width, int height) override;

        Image* getImage() const { return m_image.get(); }
        unsigned getTexture() const { return m_texture; }
        int getWidth() const { return m_width; }
        int getHeight() const { return m_height; }
        int getTextureWidth() const { return m_textureWidth; }
        int getTextureHeight() const { return m_textureHeight; }
        bool hasAlpha() const { return m_hasAlpha; }

    private:
        void requestProduction();
        void specifyStorage();
        void setSize(int width, int height);

        util::Ref<Image> m_image;
        unsigned m_texture;
        int m_width = 0;
        int m_height = 0;
        int m_textureWidth = 0;
        int m_textureHeight = 0;
        bool m_hasAlpha = false;
        bool m_reallocate = false;
        bool m_pending = false;
        bool m_producing = false;
    };

    // Largest texture side any driver is trusted with; the driver's own limit
    // (getMaxTextureSize) may be lower. Larger images are refused (logged) and draw nothing.
    static constexpr int MAX_TEXTURE_SIZE = 16384;

    // The driver's GL_MAX_TEXTURE_SIZE within MAX_TEXTURE_SIZE. Any thread.
    static int getMaxTextureSize();

    OglImageCache() = default;
    ~OglImageCache();
    OglImageCache(const OglImageCache&) = delete;
    OglImageCache& operator=(const OglImageCache&) = delete;

    // The image's texture, made and filled on a miss; 0 for a null image, an image without a
    // producer or one larger than getMaxTextureSize().
    unsigned getTexture(Image* image);
    // The entry's texture size, or (0, 0) without an entry.
    Dimension getTextureSize(Image* image) const;
    void removeImage(Image* image);
    void clear();
    // Deletes the entries of images that nothing but the cache still holds, so that images drawn
    // once do not keep their textures for the life of the graphics. Answers how many went.
    unsigned evictUnused();
    unsigned getEntryCount() const { return static_cast<unsigned>(m_entries.size()); }

private:
    std::map<Image*, OglImage*> m_entries;
};

} // namespace ui
