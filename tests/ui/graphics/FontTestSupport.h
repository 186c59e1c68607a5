#pragma once

#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fonttest {

inline const std::string VERA_DIR = "/usr/share/fonts/truetype/ttf-bitstream-vera/";
inline const std::string DSEG_DIR = "/usr/share/fonts/truetype/dseg/";

// A face loaded straight through FreeType, at the size and scale the cache would use: the
// independent reference for the cache's figures.
class ReferenceFace {
public:
    ReferenceFace(const std::string& path, int size, float scale = 1.0f)
    {
        const FT_UInt dpi = static_cast<FT_UInt>(72.0f * scale);
        m_ok = FT_Init_FreeType(&m_library) == 0 && FT_New_Face(m_library, path.c_str(), 0, &m_face) == 0
            && FT_Set_Char_Size(m_face, 0, size * 64, dpi, dpi) == 0;
        m_unit = 64.0 * scale;
    }
    ~ReferenceFace()
    {
        if (m_face != nullptr) {
            FT_Done_Face(m_face);
        }
        if (m_library != nullptr) {
            FT_Done_FreeType(m_library);
        }
    }
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;

    bool ok() const { return m_ok; }
    // Renders the code into the face's slot.
    FT_GlyphSlot render(unsigned code) const
    {
        return FT_Load_Char(m_face, code, FT_LOAD_RENDER) == 0 ? m_face->glyph : nullptr;
    }
    // The code's advance in panel units.
    double advance(unsigned code) const
    {
        const FT_GlyphSlot slot = render(code);
        return slot != nullptr ? static_cast<double>(slot->metrics.horiAdvance) / m_unit : -1.0;
    }
    double ascent() const { return static_cast<double>(m_face->size->metrics.ascender) / m_unit; }
    double descent() const { return static_cast<double>(m_face->size->metrics.descender) / m_unit; }
    double height() const { return static_cast<double>(m_face->size->metrics.height) / m_unit; }
    double unit() const { return m_unit; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    bool m_ok = false;
    double m_unit = 64.0;
};

} // namespace fonttest
