#pragma once

#include "ui/core/Container.h"
#include "util/Ref.h"

namespace ui {

class Image;

// The plain container, with a blank border of 5 on every side and an optional background
// image drawn unscaled at its top-left corner. Main thread.
class Panel : public Container {
public:
    Panel();
    ~Panel() override;

    // Not retained for the caller; may be null.
    Image* getBackgroundImage() const { return m_backgroundImage.get(); }
    // Requests no repaint.
    void setBackgroundImage(Image* image);

private:
    util::Ref<Image> m_backgroundImage;
};

} // namespace ui
