/*
 * Keeps a separator's orientation to one of two values and gives it its drawing delegate. The
 * constructor turns an unknown orientation into horizontal, while the setter refuses it and keeps
 * the current one.
 */
#include "ui/widgets/panes/Separator.h"

#include "ui/widgets/panes/SeparatorUi.h"
#include "util/Log.h"
#include "util/Ref.h"

namespace ui {

Separator::Separator(Orientation orientation) : m_orientation(orientation)
{
    if (orientation != ORIENT_HORIZONTAL && orientation != ORIENT_VERTICAL) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Separator: no orientation " << static_cast<int32_t>(orientation)
                                          << "; horizontal.";
        m_orientation = ORIENT_HORIZONTAL;
    }
    // The local reference owns the new delegate while setUi runs and gives up its share
    // afterwards.
    const auto ui = util::Ref<SeparatorUi>::adopt(new SeparatorUi());
    setUi(ui.get());
}

// The delegate leaves while the separator is still whole.
Separator::~Separator() { setUi(nullptr); }

void Separator::setOrientation(Orientation orientation)
{
    if (orientation != ORIENT_HORIZONTAL && orientation != ORIENT_VERTICAL) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Separator::setOrientation: no orientation "
                                          << static_cast<int32_t>(orientation) << ".";
        return;
    }
    if (orientation != m_orientation) {
        m_orientation = orientation;
        // Orientation decides which side may stretch, so layout has to be redone as well as
        // painting.
        revalidate();
        repaint();
    }
}

} // namespace ui
