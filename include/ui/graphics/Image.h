#pragma once

#include <cstdint>

#include "ui/base/Object.h"
#include "util/ListenerList.h"

namespace ui {

class ImageListener;
class ImageProducer;

enum ImageUpdateType : int32_t {
    IMAGE_UPDATE_TYPE_DIMENSIONS = 0,
    IMAGE_UPDATE_TYPE_PIXELS = 1,
    IMAGE_UPDATE_TYPE__count = 2,
};

// A picture shared by reference count, observable through image listeners, whose pixels reach
// consumers through its producer. Main thread.
class Image : public Object {
public:
    Image();
    ~Image() override;

    virtual void flush() = 0;
    virtual int getHeight() const = 0;
    // The producer that delivers the pixels; owned by the image.
    virtual ImageProducer* getSource() const = 0;
    virtual int getWidth() const = 0;

    // Counted registrations; listeners are held weakly.
    void addImageListener(ImageListener* listener);
    // The listener at the index, or null beyond the list.
    ImageListener* getImageListener(unsigned index) const;
    unsigned getImageListenerCount() const;
    bool isImageListener(ImageListener* listener) const;
    void removeImageListener(ImageListener* listener);

private:
    util::ListenerList<ImageListener> m_imageListeners;
};

} // namespace ui
