#pragma once

#include <string>

#include "util/ByteBudget.h"
#include "util/Ref.h"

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

    // The budget that the images read are charged to (retained), so that an image is refused,
    // logged, before decoding when its bytes exceed what is left; none by default.
    void setBudget(util::ByteBudget* budget);
    util::ByteBudget* getBudget() const { return m_budget.get(); }

private:
    std::string m_fileName;
    util::Ref<util::ByteBudget> m_budget;
};

} // namespace ui
