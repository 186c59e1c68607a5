#pragma once

// The editor opened through the bundle on a screen that holds the host's whole window, driven as
// a person drives it: the pointer, the buttons and the keys through the X server (XTest), and the
// editor's window read back pixel by pixel or an area at a time.

#include <cstdlib>
#include <optional>
#include <vector>

#include "EditorHostFixture.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace producttest {

// A colour of the picture, by channel.
struct Colour {
    int red, green, blue;
};

// A place in the editor's coordinates.
struct Area {
    int x, y, width, height;
    int middleX() const { return x + width / 2; }
    int middleY() const { return y + height / 2; }
};

// Whether the pixel (0xRRGGBB) is the colour, each channel within one step.
inline bool near(unsigned long pixel, const Colour& c)
{
    const int r = static_cast<int>(pixel >> 16 & 0xff);
    const int g = static_cast<int>(pixel >> 8 & 0xff);
    const int b = static_cast<int>(pixel & 0xff);
    return std::abs(r - c.red) <= 1 && std::abs(g - c.green) <= 1 && std::abs(b - c.blue) <= 1;
}

class EditorInputFixture : public EditorHostFixture {
protected:
    Window editor = 0;
    IPlugView* view = nullptr;

    // The bundle to open (null for the shipped one), on a screen of the geometry.
    explicit EditorInputFixture(const char* bundle = nullptr, const char* screen = "1024x512x24")
        : EditorHostFixture(screen), m_bundle(bundle)
    {
    }

    void SetUp() override
    {
        if (m_bundle != nullptr) {
            bundlePath = m_bundle;
        }
        EditorHostFixture::SetUp();
    }

    void TearDown() override
    {
        if (view != nullptr) {
            EXPECT_EQ(view->removed(), kResultOk);
            EXPECT_EQ(view->release(), 0u);
            view = nullptr;
        }
        EditorHostFixture::TearDown();
    }

    // The pixel of the editor's window at (x, y), 0xRRGGBB; all ones when it cannot be read.
    unsigned long pixel(int x, int y)
    {
        XSync(host, False);
        XImage* image = XGetImage(host, editor, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return 0xffffffffu;
        }
        const unsigned long value = XGetPixel(image, 0, 0) & 0xffffffu;
        XDestroyImage(image);
        return value;
    }

    // Whether the strip shows the colour near both ends, waiting while the host's loop runs.
    bool shows(const Area& strip, const Colour& colour)
    {
        return waitUntil([&] {
            return near(pixel(strip.x + 5, strip.y + 5), colour) &&
                   near(pixel(strip.x + strip.width - 5, strip.y + strip.height - 5), colour);
        });
    }

    // The pixels of an area of the editor, row by row; empty when it cannot be read. Read in one
    // request: the editor draws on its own thread, and an area read pixel by pixel can straddle
    // two frames.
    std::vector<unsigned long> capture(const Area& area)
    {
        XSync(host, False);
        XImage* image = XGetImage(host, editor, area.x, area.y, static_cast<unsigned int>(area.width),
            static_cast<unsigned int>(area.height), AllPlanes, ZPixmap);
        std::vector<unsigned long> pixels;
        if (image == nullptr) {
            return pixels;
        }
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                pixels.push_back(XGetPixel(image, x, y) & 0xffffffu);
            }
        }
        XDestroyImage(image);
        return pixels;
    }

    // Waits until two reads in a row, a pump of the host's loop apart, give the same value and
    // it meets the condition, so that a frame still being put on the window is not taken; the
    // last value read goes to `value`.
    template <typename T, typename Read, typename Condition>
    bool settles(T& value, Read read, Condition condition)
    {
        std::optional<T> previous;
        return waitUntil([&] {
            value = read();
            const bool settled = previous == value && condition(value);
            previous = value;
            return settled;
        });
    }

    // The pointer to (x, y) of the editor.
    void moveTo(int x, int y)
    {
        int rootX = 0;
        int rootY = 0;
        Window child = 0;
        XTranslateCoordinates(host, editor, DefaultRootWindow(host), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(host, DefaultScreen(host), rootX, rootY, 0);
        XSync(host, False);
        runLoop->pump(0.02);
    }

    void button(bool down, unsigned int which = 1)
    {
        XTestFakeButtonEvent(host, which, down ? True : False, 0);
        XSync(host, False);
        runLoop->pump(0.02);
    }

    void click(int x, int y)
    {
        moveTo(x, y);
        button(true);
        button(false);
    }

    void click(const Area& area) { click(area.middleX(), area.middleY()); }

    // A key pressed and released, with a modifier (Shift, Ctrl) held around it.
    void key(KeySym sym, KeySym modifier = NoSymbol)
    {
        const KeyCode held = modifier != NoSymbol ? XKeysymToKeycode(host, modifier) : 0;
        const KeyCode code = XKeysymToKeycode(host, sym);
        if (held != 0) {
            XTestFakeKeyEvent(host, held, True, 0);
        }
        XTestFakeKeyEvent(host, code, True, 0);
        XTestFakeKeyEvent(host, code, False, 0);
        if (held != 0) {
            XTestFakeKeyEvent(host, held, False, 0);
        }
        XSync(host, False);
        runLoop->pump(0.02);
    }

private:
    const char* m_bundle;
};

} // namespace producttest
