#pragma once

#include <string>

namespace ui {

class BufferedImage;

// Reads an image file. Made by createImageReader, deleted by its user. Main thread.
class ImageReader {
public:
    explicit ImageReader(const char* path);
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;
    virtual ~ImageReader();

    // A reader for the file, chosen by its contents (PNG is the only format), or null (logged)
    // when the path has no '.', the file cannot be opened, or no format recognises it.
    static ImageReader* createImageReader(const char* path);

    // A new image with one reference for the caller, or null (logged) when the file cannot be
    // read.
    virtual BufferedImage* read() = 0;

    const char* getFileName() const;

private:
    std::string m_fileName;
};

} // namespace ui
