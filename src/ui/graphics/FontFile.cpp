#include "ui/graphics/FontFile.h"

#include <cstring>

namespace ui {

FontFile::FontFile(const char* path, const char* family, int style, int size)
    : Font(family, style, size), m_path(::strdup(path != nullptr ? path : ""))
{
}

FontFile::~FontFile() = default;

bool FontFile::operator==(const Font& other) const
{
    // The base compares the files too, so that either side answers the same.
    return Font::operator==(other);
}

Font* FontFile::deriveFont(int style, int size) const
{
    return new FontFile(m_path.get(), getFamily(), style, size);
}

} // namespace ui
