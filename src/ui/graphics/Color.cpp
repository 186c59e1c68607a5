/*
 * Holds a colour as four floats in the order red, green, blue, alpha. Integer channels are divided
 * by 255, so 0 to 255 becomes 0 to 1, while float input is stored as given, without clamping.
 * Asked for the colour at a position, it returns itself wherever that is.
 */
#include "ui/graphics/Color.h"

#include <cstdint>

namespace ui {

namespace {

float channel(unsigned int value)
{
    return static_cast<float>(value) / 255.0f;
}

} // namespace

Color::Color(float red, float green, float blue, float alpha) : m_components{red, green, blue, alpha} {}

// 0x336699 gives 0.2, 0.4 and 0.6. Without hasAlpha the top byte is ignored and the colour is
// opaque.
Color::Color(unsigned int rgb, bool hasAlpha)
    : m_components{channel((rgb >> 16) & 0xffu), channel((rgb >> 8) & 0xffu), channel(rgb & 0xffu),
          hasAlpha ? channel((rgb >> 24) & 0xffu) : 1.0f}
{
}

Color::Color(int red, int green, int blue, int alpha)
    : m_components{channel(static_cast<uint32_t>(red)), channel(static_cast<uint32_t>(green)),
          channel(static_cast<uint32_t>(blue)), channel(static_cast<uint32_t>(alpha))}
{
}

Color* Color::clone() const
{
    // The caller owns the copy.
    return new Color(*this);
}

Color Color::getColor(double, double) const
{
    return *this;
}

Color Color::brighter() const
{
    // Adds a fixed step instead of scaling, and leaves alpha alone; 0.95 becomes 1.05.
    return Color(m_components[0] + 0.1f, m_components[1] + 0.1f, m_components[2] + 0.1f, m_components[3]);
}

Color Color::darker() const
{
    return Color(m_components[0] - 0.1f, m_components[1] - 0.1f, m_components[2] - 0.1f, m_components[3]);
}

float Color::getAlpha() const
{
    return m_components[3];
}

float Color::getBlue() const
{
    return m_components[2];
}

const float* Color::getComponents() const
{
    return m_components;
}

float Color::getGreen() const
{
    return m_components[1];
}

float Color::getRed() const
{
    return m_components[0];
}

bool Color::operator==(const Color& other) const
{
    return m_components[0] == other.m_components[0] && m_components[1] == other.m_components[1]
        && m_components[2] == other.m_components[2] && m_components[3] == other.m_components[3];
}

} // namespace ui
