#pragma once

#include <string>

#include "ui/graphics/BufferedImage.h"
#include "ui/graphics/ImageReaderPng.h"

// An image of the bundle's resources (VANTOR_RESOURCES) as it ships; null when it cannot be read.
inline ui::BufferedImage* readShippedImage(const char* name)
{
    // Built by appending: GCC 12's Release -Warray-bounds misreads `std::string(...) + "..."`.
    std::string path = VANTOR_RESOURCES;
    path += "/images/";
    path += name;
    ui::ImageReaderPng reader(path.c_str());
    return reader.read();
}
