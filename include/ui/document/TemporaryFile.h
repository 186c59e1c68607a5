#pragma once

#include <string>

#include "util/RefCount.h"

namespace ui {

// A file that lives as long as this object: the last release removes it. A document holds one
// for each zip entry that its interface reader extracted, so fonts and scripts read from the
// entry keep working until the document goes. Main thread.
class TemporaryFile : public util::RefCount {
public:
    // Takes over the file at the path (copied).
    explicit TemporaryFile(const char* path);
    ~TemporaryFile() override;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const char* getPath() const { return m_path.c_str(); }

private:
    std::string m_path;
};

} // namespace ui
