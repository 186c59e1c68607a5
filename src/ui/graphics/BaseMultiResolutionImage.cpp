/*
 * Holds several variants of a picture and picks one for a requested size. The order given at
 * construction matters: the first variant is the base image, and a lookup takes the first that is
 * large enough, so the list should run from smallest to largest.
 */
#include "ui/graphics/BaseMultiResolutionImage.h"

#include "util/Log.h"

namespace ui {

BaseMultiResolutionImage::BaseMultiResolutionImage(const std::vector<Image*>& variants)
{
    m_variants.reserve(variants.size());
    for (Image* variant : variants) {
        if (variant == nullptr) {
            UTIL_LOG(util::LOG_LEVEL_WARNING) << "BaseMultiResolutionImage: a null variant is left out.";
            continue;
        }
        m_variants.emplace_back(variant);
    }
    if (m_variants.empty()) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "BaseMultiResolutionImage: no variants.";
    }
}

BaseMultiResolutionImage::~BaseMultiResolutionImage() = default;

std::string BaseMultiResolutionImage::getHighResolutionPath(const char* path)
{
    std::string result = path != nullptr ? path : "";
    // A zip entry's name follows the archive path and a '|'.
    const size_t slash = result.find_last_of("/|");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = result.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) {
        result += "@2x";
    } else {
        result.insert(dot, "@2x");
    }
    return result;
}

void BaseMultiResolutionImage::flush()
{
}

Image* BaseMultiResolutionImage::getBaseImage() const
{
    return m_variants.empty() ? nullptr : m_variants.front().get();
}

Image* BaseMultiResolutionImage::getResolutionVariant(double width, double height) const
{
    // With square variants of 16, 32 and 64, a request for 20 by 20 gets 32; one for 100 by 100
    // fits none and falls back to the last, 64.
    for (const util::Ref<Image>& variant : m_variants) {
        if (variant->getWidth() >= width && variant->getHeight() >= height) {
            return variant.get();
        }
    }
    return m_variants.empty() ? nullptr : m_variants.back().get();
}

std::vector<Image*> BaseMultiResolutionImage::getResolutionVariants() const
{
    std::vector<Image*> variants;
    variants.reserve(m_variants.size());
    for (const util::Ref<Image>& variant : m_variants) {
        // The pointers are borrowed; the references stay with this object.
        variants.push_back(variant.get());
    }
    return variants;
}

} // namespace ui
