#include "ui/platform/DefaultToolkit.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Screen.h"
#include "ui/graphics/BaseMultiResolutionImage.h"
#include "ui/graphics/BufferedImage.h"
#include "ui/graphics/ImageReader.h"
#include "util/Ref.h"

namespace ui {

namespace {

util::Ref<BufferedImage> readImage(const char* path)
{
    const std::unique_ptr<ImageReader> reader(ImageReader::createImageReader(path));
    if (reader == nullptr) {
        return nullptr;
    }
    return util::Ref<BufferedImage>::adopt(reader->read());
}

} // namespace

DefaultToolkit::~DefaultToolkit() = default;

// The twin's name puts "@2x" before the file name's extension, never into a folder's name.
Image* DefaultToolkit::getImage(const char* path)
{
    if (path == nullptr) {
        return nullptr;
    }
    const util::Ref<BufferedImage> base = readImage(path);
    if (!base) {
        return nullptr;
    }
    std::vector<Image*> variants{base.get()};
    const std::string twinPath = BaseMultiResolutionImage::getHighResolutionPath(path);
    // A missing twin is usual and not worth a warning; one that does not read is logged.
    std::error_code error;
    const util::Ref<BufferedImage> twin
        = std::filesystem::exists(twinPath, error) ? readImage(twinPath.c_str()) : util::Ref<BufferedImage>();
    if (twin) {
        variants.push_back(twin.get());
    }
    return new BaseMultiResolutionImage(variants);
}

int DefaultToolkit::getScreenResolution() { return platform::getDotsPerInch(platform::getMainScreenSize()); }

} // namespace ui
