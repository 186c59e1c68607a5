/*
 * Holds a path and removes the file there on destruction. An empty path removes nothing, a file
 * already gone is ignored, and other failures are logged.
 */
#include "ui/document/TemporaryFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "util/Log.h"

namespace ui {

TemporaryFile::TemporaryFile(const char* path) : m_path(path != nullptr ? path : "") {}

TemporaryFile::~TemporaryFile()
{
    if (!m_path.empty() && std::remove(m_path.c_str()) != 0 && errno != ENOENT) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "TemporaryFile: failed to remove \"" << m_path
                                          << "\": " << std::strerror(errno) << ".";
    }
}

} // namespace ui
