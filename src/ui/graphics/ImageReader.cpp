/*
 * Picks a reader for an image file by its content and holds what readers share, the file name and
 * an optional memory budget. createImageReader reads just the signature and closes the file; the
 * reader it returns opens the path again when it decodes. Failures are logged and answered with
 * null.
 */
#include "ui/graphics/ImageReader.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "ui/graphics/ImageReaderPng.h"
#include "util/Log.h"
#include "util/path.h"

namespace ui {

ImageReader::ImageReader(const char* path)
    : m_fileName(path != nullptr ? path : "")
{
}

ImageReader::~ImageReader() = default;

// PNG is the only format, so the file's signature decides; an extension of "png" in any
// letter case would only make PNG the first format tried.
ImageReader* ImageReader::createImageReader(const char* path)
{
    if (path == nullptr || std::strchr(path, '.') == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ImageReader: \"" << (path != nullptr ? path : "")
                                          << "\" has no file extension.";
        return nullptr;
    }
    FILE* file = util::open_regular_file(path);
    if (file == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ImageReader: failed to open file \"" << path << "\".";
        return nullptr;
    }
    png_byte signature[8];
    const size_t count = std::fread(signature, 1, sizeof signature, file);
    std::fclose(file);
    // The length is tested first, so a file of fewer than 8 bytes is turned down before the
    // unfilled part of the array is compared.
    if (count == sizeof signature && png_sig_cmp(signature, 0, sizeof signature) == 0) {
        return new ImageReaderPng(path);
    }
    UTIL_LOG(util::LOG_LEVEL_WARNING) << "ImageReader: \"" << path << "\" is not an image of a known format.";
    return nullptr;
}

void ImageReader::setBudget(util::ByteBudget* budget)
{
    m_budget = util::Ref<util::ByteBudget>(budget);
}

const char* ImageReader::getFileName() const
{
    return m_fileName.c_str();
}

} // namespace ui
