/*
 * Stores three version numbers with their dotted text: 1, 2, 3 gives "1.2.3".
 */
#include "plg/Version.h"

#include <cstdio>

namespace plg {

Version::Version(int32_t major, int32_t minor, int32_t build) : major(major), minor(minor), build(build), text()
{
    if (std::snprintf(text, sizeof text, "%d.%d.%d", major, minor, build) < 0) {
        text[0] = '\0';
    }
}

} // namespace plg
