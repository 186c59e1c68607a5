#pragma once

#include "ui/core/Container.h"
#include "ui/graphics/GraphicsConfiguration.h"
#include "ui/graphics/MeasuringGraphics.h"

// A displayable root, as the native panel is to a real tree: its graphics records and measures
// text with the fonts themselves.
class BenchRoot : public ui::Container {
public:
    ui::Graphics* getGraphics() const override { return const_cast<ui::MeasuringGraphics*>(&m_graphics); }
    ui::Graphics* getGraphics() override { return &m_graphics; }
    bool isValidateRoot() const override { return true; }

private:
    ui::MeasuringGraphics m_graphics{ui::GraphicsConfiguration()};
};
