#pragma once

namespace ui {

class Image;

// Desktop services that the toolkit reaches through one interface. Main thread.
class Toolkit {
public:
    Toolkit() = default;
    virtual ~Toolkit();

    // The image at the path with its resolution variants, one reference for the caller; null
    // when it cannot be read.
    virtual Image* getImage(const char* path) = 0;
    // The main screen's dots per inch.
    virtual int getScreenResolution() = 0;
};

} // namespace ui
