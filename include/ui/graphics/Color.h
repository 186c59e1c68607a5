#pragma once

#include "ui/graphics/PaintPattern.h"

namespace ui {

// One colour everywhere: red, green, blue and alpha as floats, nominally 0 to 1 but never
// clamped.
class Color : public PaintPattern {
public:
    // Color() is opaque white.
    Color(float red = 1.0f, float green = 1.0f, float blue = 1.0f, float alpha = 1.0f);
    // 0xAARRGGBB; alpha is 1 unless hasAlpha.
    Color(unsigned int rgb, bool hasAlpha);
    // Each value, taken as unsigned 32-bit, over 255.
    Color(int red, int green, int blue, int alpha);

    Color* clone() const override;
    // Itself, wherever it is sampled.
    Color getColor(double x, double y) const override;

    // 0.1 more red, green and blue; alpha as it is.
    Color brighter() const;
    // 0.1 less red, green and blue; alpha as it is.
    Color darker() const;
    float getAlpha() const;
    float getBlue() const;
    // The four components in the order red, green, blue, alpha.
    const float* getComponents() const;
    float getGreen() const;
    float getRed() const;

    bool operator==(const Color& other) const;

private:
    float m_components[4];
};

} // namespace ui
