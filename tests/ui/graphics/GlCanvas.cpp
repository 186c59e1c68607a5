/*
 * Keeps one headless OpenGL context and its graphics for the whole test program, and turns what
 * was drawn into top-down RGBA bytes that can be written to or loaded from PNG. A test calls
 * begin, draws, then calls read, or release when the frame is not to be ended. Since begin leaves
 * the context locked and current, each begin needs exactly one of those two calls. The drawable
 * carries the size between them: begin stores it and read takes it from there.
 */
#include "GlDriver.h"
#include "GlCanvas.h"

#include <GL/gl.h>
#include <png.h>

#include <cstdio>

#include "ui/graphics/Color.h"
#include "ui/graphics/OglGraphics.h"
#include "ui/platform/Context.h"

// Mesa keeps a few allocations of its own until exit; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return testsupport::GL_DRIVER_LEAKS;
}

// Mesa's rasteriser threads synchronise in code that ThreadSanitizer does not see.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:swrast_dri.so\nrace:libgallium\nrace:libLLVM\nrace:libglapi.so\ncalled_from_lib:swrast_dri.so\n"
           "deadlock:libLLVM\ndeadlock:swrast_dri.so\n";
}

GlCanvas& GlCanvas::get()
{
    static GlCanvas canvas;
    return canvas;
}

GlCanvas::GlCanvas()
{
    // The peer below points at this member, so the drawable is filled in before the context is
    // created. The 64 x 64 size only lasts until begin sets another.
    m_drawable.kind = platform::GlDrawable::HEADLESS;
    m_drawable.width = 64;
    m_drawable.height = 64;
    const int32_t list[] = {ui::PIXEL_FORMAT_WINDOW, ui::PIXEL_FORMAT_DOUBLE_BUFFER, ui::PIXEL_FORMAT_ACCELERATED,
        ui::PIXEL_FORMAT_ALLOW_OFFLINE_RENDERERS, ui::PIXEL_FORMAT_COLOR_SIZE, 24, ui::PIXEL_FORMAT_ALPHA_SIZE, 8, 0};
    ui::NativePeer peer;
    peer.view = &m_drawable;
    peer.type = ui::NATIVE_PEER_TYPE_NSVIEW;
    m_context = ui::Context::create(ui::NATIVE_PEER_TYPE_NSVIEW, ui::PixelFormatAttributes(list), peer, nullptr);
    // Without a context the graphics stays null too, and begin dereferences both, so a test checks
    // getContext() first.
    if (m_context != nullptr) {
        m_graphics = new ui::OglGraphics(m_context);
    }
}

void GlCanvas::begin(int width, int height, float scale)
{
    m_context->lock();
    m_context->makeCurrent();
    // The size goes into the shared drawable before update, and read later uses it for the size of
    // its buffer.
    m_drawable.width = width;
    m_drawable.height = height;
    m_context->update();
    ui::OglGraphics& g = *m_graphics;
    g.setBackingSize(width, height, scale, scale);
    g.setTransform(g.getDeviceConfiguration().getDefaultTransform());
    // All tests draw through the same graphics, so clip, mask, blending and line settings left by
    // one test would otherwise carry over into the next.
    g.setClipEnabled(false);
    g.setClip(0, 0, 0, 0);
    g.setColorMask(true, true, true, true);
    g.setBlendFactors(ui::BLEND_FACTOR_SRC_ALPHA, ui::BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    g.setColorModulateEnabled(false);
    g.setLineWidth(1.0f);
    g.setLineSmoothingEnabled(true);
    g.setColor(ui::Color(1.0f, 1.0f, 1.0f, 1.0f));
    g.beginFrame();
}

GlCanvas::Pixels GlCanvas::read()
{
    m_graphics->endFrame();
    Pixels pixels = readCurrentPixels(m_drawable.width, m_drawable.height);
    release();
    return pixels;
}

void GlCanvas::release()
{
    // Unbinds while the lock is still held, so no other thread can take the lock while the context
    // is current here.
    ui::Context::setCurrent(nullptr);
    m_context->unlock();
}

GlCanvas::Pixels readCurrentPixels(int width, int height)
{
    GlCanvas::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    pixels.rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // OpenGL returns the bottom row first. With a height of 3, output row 0 is copied from row
        // 2, bytes 2 * row up to 3 * row.
        std::copy(bottomUp.begin() + static_cast<long>((height - 1 - y) * row),
            bottomUp.begin() + static_cast<long>((height - y) * row), pixels.rgba.begin() + static_cast<long>(y * row));
    }
    return pixels;
}

bool writePng(const std::string& path, const GlCanvas::Pixels& pixels)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a failure in any of the later write calls by jumping back here with a nonzero
    // value; a partly written file stays on disk.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
        PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pixels.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(pixels.at(0, y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

bool readPng(const std::string& path, GlCanvas::Pixels& pixels)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return false;
    }
    // Asks libpng to convert whatever the file holds to 8-bit RGBA. PNG_IMAGE_SIZE depends on the
    // format, so this comes before the resize.
    image.format = PNG_FORMAT_RGBA;
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    pixels.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first. If decoding fails here, pixels
    // already has its new size.
    const bool ok = png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}
