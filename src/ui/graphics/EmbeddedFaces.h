#pragma once

#include <cstddef>

namespace ui {

// One compiled-in TrueType face.
struct EmbeddedFace {
    const char* family;
    int style;
    const unsigned char* data;
    size_t size;
};

// The compiled-in faces in lookup order; generated at build time from the installed font files.
extern const EmbeddedFace EMBEDDED_FACES[];
extern const unsigned EMBEDDED_FACE_COUNT;

} // namespace ui
