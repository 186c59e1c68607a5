#include "ui/graphics/ImageReaderPng.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "ui/graphics/BufferedImage.h"
#include "ui/graphics/ComponentRgbColorModel.h"
#include "util/ByteBudget.h"
#include "ui/graphics/LinearRgbColorSpace.h"
#include "ui/graphics/Raster.h"
#include "util/Log.h"
#include "util/MallocText.h"
#include "util/Ref.h"
#include "util/path.h"

namespace ui {

namespace {

// The most memory libpng may take for one ancillary chunk (text, profiles), decompressed.
constexpr png_alloc_size_t MAX_CHUNK_BYTES = png_alloc_size_t{8} << 20;

// Everything one decoding holds, kept outside the frames that libpng's error jump leaves: it
// lives in read()'s frame, which the jump never leaves, so its owners free it on every path.
// The frames the jump does leave (libpng's, the error handler's, decodePng's after setjmp)
// hold nothing with a destructor.
struct PngDecoding {
    const char* path = nullptr;
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
    // The rows, each from malloc as it is needed, and the table of them that libpng reads into.
    std::unique_ptr<std::unique_ptr<png_byte, util::FreeDeleter>[]> rowOwners;
    std::unique_ptr<png_bytep[]> rows;
    util::ByteBudget* budget = nullptr;
    uint64_t reserved = 0;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    size_t rowBytes = 0;
    bool hasAlpha = false;
    char message[256] = {};
    // libpng names the cause of some errors (a size beyond the limits) only in a warning.
    char warning[256] = {};
};

void onPngError(png_structp png, png_const_charp text)
{
    auto* decoding = static_cast<PngDecoding*>(png_get_error_ptr(png));
    std::snprintf(decoding->message, sizeof decoding->message, "%s", text != nullptr ? text : "unknown error");
    png_longjmp(png, 1);
}

void onPngWarning(png_structp png, png_const_charp text)
{
    auto* decoding = static_cast<PngDecoding*>(png_get_error_ptr(png));
    std::snprintf(decoding->warning, sizeof decoding->warning, "%s", text != nullptr ? text : "");
}

// Header, transforms to 8-bit RGB or RGBA, then the rows. A libpng
// error jumps back here and answers false with the message stored.
bool decodePng(PngDecoding& d)
{
    if (setjmp(png_jmpbuf(d.png)) != 0) {
        return false;
    }
    png_init_io(d.png, d.file);
    png_set_sig_bytes(d.png, 8);
    png_set_user_limits(d.png, ImageReaderPng::MAX_SIZE, ImageReaderPng::MAX_SIZE);
    png_set_chunk_malloc_max(d.png, MAX_CHUNK_BYTES);
    png_read_info(d.png, d.info);

    const int colorType = png_get_color_type(d.png, d.info);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(d.png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(d.png);
    }
    if (png_get_valid(d.png, d.info, PNG_INFO_tRNS) != 0) {
        png_set_tRNS_to_alpha(d.png);
    }
    if (png_get_bit_depth(d.png, d.info) == 16) {
        png_set_strip_16(d.png);
    }
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);

    d.width = png_get_image_width(d.png, d.info);
    d.height = png_get_image_height(d.png, d.info);
    d.rowBytes = png_get_rowbytes(d.png, d.info);
    const int outputType = png_get_color_type(d.png, d.info);
    const size_t channels = outputType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
    if ((outputType != PNG_COLOR_TYPE_RGB && outputType != PNG_COLOR_TYPE_RGB_ALPHA)
        || png_get_bit_depth(d.png, d.info) != 8 || d.rowBytes != channels * d.width) {
        std::snprintf(d.message, sizeof d.message, "unsupported pixel format (colour type %d, bit depth %d)",
            outputType, png_get_bit_depth(d.png, d.info));
        return false;
    }
    if (d.width == 0 || d.height == 0 || d.width > ImageReaderPng::MAX_SIZE || d.height > ImageReaderPng::MAX_SIZE) {
        std::snprintf(d.message, sizeof d.message, "unsupported size %u x %u", static_cast<unsigned>(d.width),
            static_cast<unsigned>(d.height));
        return false;
    }
    const uint64_t pixels = uint64_t(d.width) * d.height;
    if (pixels > BufferedImage::MAX_DECODED_PIXELS) {
        std::snprintf(d.message, sizeof d.message, "%u x %u has %llu pixels, more than the %llu an image may hold",
            static_cast<unsigned>(d.width), static_cast<unsigned>(d.height), static_cast<unsigned long long>(pixels),
            static_cast<unsigned long long>(BufferedImage::MAX_DECODED_PIXELS));
        return false;
    }
    d.hasAlpha = outputType == PNG_COLOR_TYPE_RGB_ALPHA;
    const uint64_t bytes = ImageReaderPng::BYTES_PER_PIXEL * d.width * d.height;
    if (d.budget != nullptr) {
        if (!d.budget->reserve(bytes)) {
            const uint64_t limit = d.budget->getLimit();
            const uint64_t left = limit - std::min(d.budget->getUsed(), limit);
            std::snprintf(d.message, sizeof d.message,
                "%u x %u needs %llu bytes, more than the %llu left of the memory budget of %llu",
                static_cast<unsigned>(d.width), static_cast<unsigned>(d.height), static_cast<unsigned long long>(bytes),
                static_cast<unsigned long long>(left), static_cast<unsigned long long>(limit));
            return false;
        }
        d.reserved = bytes;
    }

    // One buffer per row. Rows of a plain image are allocated as they arrive, so a file that
    // declares a large size and ends early costs only the rows it holds; an interlaced image
    // needs every row from its first pass on.
    d.rowOwners.reset(new (std::nothrow) std::unique_ptr<png_byte, util::FreeDeleter>[d.height]);
    d.rows.reset(new (std::nothrow) png_bytep[d.height]());
    if (!d.rowOwners || !d.rows) {
        std::snprintf(d.message, sizeof d.message, "out of memory");
        return false;
    }
    const bool interlaced = png_get_interlace_type(d.png, d.info) != PNG_INTERLACE_NONE;
    for (png_uint_32 i = 0; i < d.height; ++i) {
        d.rowOwners[i].reset(static_cast<png_bytep>(std::malloc(d.rowBytes)));
        d.rows[i] = d.rowOwners[i].get();
        if (d.rows[i] == nullptr) {
            std::snprintf(d.message, sizeof d.message, "out of memory");
            return false;
        }
        if (!interlaced) {
            png_read_row(d.png, d.rows[i], nullptr);
        }
    }
    if (interlaced) {
        png_read_image(d.png, d.rows.get());
    }
    png_read_end(d.png, d.endInfo);
    return true;
}

// The decoded rows, copied tile by tile into an image of unsigned bytes.
util::Ref<BufferedImage> createImage(const PngDecoding& d)
{
    const auto space = util::Ref<LinearRgbColorSpace>::adopt(new LinearRgbColorSpace());
    const auto model = util::Ref<ComponentRgbColorModel>::adopt(
        new ComponentRgbColorModel(space.get(), COLOR_MODEL_STORAGE_UNSIGNED_BYTE, d.hasAlpha));
    auto image = util::Ref<BufferedImage>::adopt(
        new BufferedImage(static_cast<int>(d.width), static_cast<int>(d.height), model.get()));
    const size_t pixelBytes = d.hasAlpha ? 4 : 3;
    for (int row = 0; row < image->getTileCountY(); ++row) {
        for (int column = 0; column < image->getTileCountX(); ++column) {
            Raster* tile = image->getWritableTile(column, row);
            const int x = tile->getMinX();
            const size_t bytes = pixelBytes * static_cast<size_t>(tile->getWidth());
            for (int y = tile->getMinY(); y < tile->getMinY() + tile->getHeight(); ++y) {
                std::memcpy(tile->getPixel(x, y), d.rows[y] + pixelBytes * static_cast<size_t>(x), bytes);
            }
            image->releaseWritableTile(column, row);
        }
    }
    return image;
}

} // namespace

ImageReaderPng::ImageReaderPng(const char* path)
    : ImageReader(path)
{
}

ImageReaderPng::~ImageReaderPng() = default;

BufferedImage* ImageReaderPng::read()
{
    PngDecoding d;
    d.path = getFileName();
    d.budget = getBudget();
    d.file = util::open_regular_file(d.path);
    if (d.file == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ImageReaderPng: failed to open file \"" << d.path << "\".";
        return nullptr;
    }
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, d.file) != sizeof signature
        || png_sig_cmp(signature, 0, sizeof signature) != 0) {
        std::fclose(d.file);
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ImageReaderPng: \"" << d.path << "\" is not a PNG file.";
        return nullptr;
    }
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, onPngError, onPngWarning);
    if (d.png != nullptr) {
        d.info = png_create_info_struct(d.png);
        d.endInfo = png_create_info_struct(d.png);
    }
    util::Ref<BufferedImage> image;
    if (d.png == nullptr || d.info == nullptr || d.endInfo == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ImageReaderPng: failed to set up libpng for \"" << d.path << "\".";
    } else if (decodePng(d)) {
        image = createImage(d);
        image->holdBudget(d.budget, d.reserved);
        d.reserved = 0;
    } else {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "ImageReaderPng: failed to read \"" << d.path << "\": " << d.message
                                          << (d.warning[0] != 0 ? " (" : "") << d.warning
                                          << (d.warning[0] != 0 ? ")" : "") << ".";
    }
    png_destroy_read_struct(&d.png, &d.info, &d.endInfo);
    d.rows.reset();
    d.rowOwners.reset();
    std::fclose(d.file);
    if (d.budget != nullptr) {
        d.budget->giveBack(d.reserved);
    }
    return image.release();
}

} // namespace ui
