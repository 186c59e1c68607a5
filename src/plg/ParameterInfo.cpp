/*
 * Stores a parameter name cut to fit its array; null becomes empty.
 */
#include "plg/ParameterInfo.h"

#include <cstdio>

namespace plg {

void ParameterInfo::setName(const char* text)
{
    if (std::snprintf(name, sizeof name, "%s", text != nullptr ? text : "") < 0) {
        name[0] = '\0';
    }
}

} // namespace plg
