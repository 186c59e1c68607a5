#pragma once

#include "ui/graphics/Font.h"
#include "util/MallocText.h"

namespace ui {

// A font that names a font file on disk. Immutable after construction; any thread.
class FontFile : public Font {
public:
    // A null path is taken as "".
    FontFile(const char* path, const char* family, int style, int size);
    ~FontFile() override;

    // True only for another font file with an equal path, family, style and size.
    bool operator==(const Font& other) const override;
    // A new font file with the same path and family; the caller holds the only reference.
    Font* deriveFont(int style, int size) const override;

    const char* getPath() const { return m_path.get(); }
    const char* getFontFilePath() const override { return m_path.get(); }

private:
    util::MallocText m_path;
};

} // namespace ui
