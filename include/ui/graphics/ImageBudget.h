#pragma once

#include "util/ByteBudget.h"

namespace ui {

// The decoded-image bytes that the images of one owner (an editor's documents) may hold, however
// they were loaded, in the owner's memory budget. A reader reserves an image's bytes before
// decoding it and the image gives them back when it goes; an image that outlives its owner keeps
// the budget alive. Any thread.
class ImageBudget : public util::ByteBudget {
public:
    using ByteBudget::ByteBudget;
};

} // namespace ui
