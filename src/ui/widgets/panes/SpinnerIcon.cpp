/*
 * Paints an icon turned about its own centre by an angle taken from the clock. paint() reads the
 * time and hands it to paintAt(), which gets the turn from getAngle(); no animation state is
 * stored between calls. Without an icon the size is 0 and nothing is painted.
 */
#include "ui/graphics/Graphics2d.h"
#include "ui/widgets/panes/SpinnerIcon.h"

#include <cmath>

#include "ui/graphics/Graphics.h"
#include "util/services.h"

namespace ui {

SpinnerIcon::SpinnerIcon() = default;

SpinnerIcon::SpinnerIcon(Icon* icon) { setIcon(icon); }

SpinnerIcon::~SpinnerIcon() = default;

void SpinnerIcon::setIcon(Icon* icon)
{
    m_icon.reset(icon);
}

int SpinnerIcon::getWidth() const
{
    if (!m_icon) {
        return 0;
    }
    const double w = m_icon->getWidth();
    const double h = m_icon->getHeight();
    // The diagonal leaves room for the icon at any angle: 30 by 40 gives 50, for both width and
    // height.
    return static_cast<int>(std::sqrt(w * w + h * h));
}

int SpinnerIcon::getHeight() const { return getWidth(); }

double SpinnerIcon::getAngle(double time) const
{
    double fraction = time - std::floor(time);
    // Steps snap downwards: time 2.3 with 8 steps gives floor(2.4) / 8 = 0.25, so 90.
    if (m_stepCount > 0) {
        fraction = std::floor(fraction * m_stepCount) / m_stepCount;
    }
    return fraction * 360.0;
}

void SpinnerIcon::paint(Graphics& g, int x, int y) const { paintAt(g, x, y, util::get_time()); }

void SpinnerIcon::paintAt(Graphics& g, int x, int y, double time) const
{
    auto* g2d = dynamic_cast<Graphics2d*>(&g);
    if (!m_icon || g2d == nullptr) {
        return;
    }
    const AffineTransform saved = g2d->getTransform();
    const double half = getWidth() / 2.0;
    g2d->translate(static_cast<float>(x + half), static_cast<float>(y + half));
    g2d->transform(AffineTransform::getRotateInstance(getAngle(time)));
    g2d->translate(static_cast<float>(-m_icon->getWidth() / 2.0), static_cast<float>(-m_icon->getHeight() / 2.0));
    m_icon->paint(g, 0, 0);
    g2d->setTransform(saved);
}

} // namespace ui
