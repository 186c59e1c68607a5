#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ui {

// FT_New_Face for a font file that is opened only when it is a regular file (a FIFO named as a
// font would block FreeType's open for ever); the face reads the file until FT_Done_Face.
FT_Error openFaceFile(FT_Library library, const char* path, FT_Face* face);

} // namespace ui
