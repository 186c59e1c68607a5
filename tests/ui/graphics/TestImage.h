#pragma once

#include "ui/graphics/Image.h"

namespace test {

// An image of a given size with no pixels.
class TestImage : public ui::Image {
public:
    TestImage(int width, int height) : m_width(width), m_height(height) {}

    void flush() override {}
    int getHeight() const override { return m_height; }
    ui::ImageProducer* getSource() const override { return nullptr; }
    int getWidth() const override { return m_width; }

private:
    int m_width;
    int m_height;
};

} // namespace test
