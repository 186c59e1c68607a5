#pragma once

#include <atomic>
#include <cstdint>

#include "util/RefCount.h"

namespace ui {

// The decoded-image bytes that the images of one owner (a document) may hold together, however
// they were loaded. A reader reserves an image's bytes before decoding it and the image gives
// them back when it goes; an image that outlives its owner keeps the budget alive. Any thread.
class ImageBudget : public util::RefCount {
public:
    explicit ImageBudget(uint64_t limit) : m_limit(limit) {}

    uint64_t getLimit() const { return m_limit; }
    uint64_t getUsed() const { return m_used.load(); }
    // Takes the bytes from what is left; false, taking nothing, when fewer are left.
    bool reserve(uint64_t bytes);
    void giveBack(uint64_t bytes);

private:
    const uint64_t m_limit;
    std::atomic<uint64_t> m_used{0};
};

} // namespace ui
