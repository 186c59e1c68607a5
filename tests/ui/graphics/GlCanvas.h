#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/GlDrawable.h"

namespace ui {
class Context;
class OglGraphics;
}

// The one headless context of a GL test program with its graphics, and pixels read back from it.
// Tests draw between begin and read; pixels are 0xAABBGGRR words in memory order R, G, B, A,
// rows from the top.
class GlCanvas {
public:
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
        int red(int x, int y) const { return at(x, y)[0]; }
        int green(int x, int y) const { return at(x, y)[1]; }
        int blue(int x, int y) const { return at(x, y)[2]; }
        int alpha(int x, int y) const { return at(x, y)[3]; }
        // Red, green and blue as 0xRRGGBB.
        uint32_t rgb(int x, int y) const { return (red(x, y) << 16) | (green(x, y) << 8) | blue(x, y); }
    };

    // Made on first use; null (the tests then fail) when no context can be had.
    static GlCanvas& get();

    ui::Context* getContext() const { return m_context; }
    ui::OglGraphics& graphics() const { return *m_graphics; }
    platform::GlDrawable& getDrawable() { return m_drawable; }

    // Takes the lock, makes the context current, sizes the surface (device pixels) and the
    // backing scale, resets the drawing state to the panel's defaults (transform = the backing
    // scale, no clip, white paint) and begins a frame on a cleared (transparent black) buffer.
    void begin(int width, int height, float scale = 1.0f);
    // Ends the frame, reads the pixels back (flipped to a top-left origin), and gives back the
    // context and the lock.
    Pixels read();
    // The same without ending a frame: for states that tests inspect through OpenGL.
    void release();

private:
    GlCanvas();

    platform::GlDrawable m_drawable;
    ui::Context* m_context = nullptr;
    ui::OglGraphics* m_graphics = nullptr;
};

// Reads pixels of the current context, top row first, in RGBA order.
GlCanvas::Pixels readCurrentPixels(int width, int height);

// PNG files of RGBA pixels for reference images.
bool writePng(const std::string& path, const GlCanvas::Pixels& pixels);
bool readPng(const std::string& path, GlCanvas::Pixels& pixels);
