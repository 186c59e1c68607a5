/*
 * Reduces the convenience forms of drawing, clipping and transform calls to a few general ones.
 * Integer coordinates are widened to float, ovals become arcs of 360 degrees, and each relative
 * transform change ends in setTransform. A rectangle in user space reaches the panel clip through
 * getUserToPanelTransform and transformBounds. The font, clip and transform are asked for through
 * getters on each call, so nothing is cached between calls.
 */
#include "ui/graphics/AbstractGraphics.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ui/graphics/Font.h"
#include "ui/graphics/FontMetrics.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/LineMetrics.h"
#include "util/Log.h"

namespace ui {

namespace {

// a + b held to the int range: scripts may pass any corner and size.
int saturatedSum(int a, int b)
{
    // The sum is made in 64 bits, where two ints cannot overflow: 2147483000 + 1000 gives
    // 2147484000, which the clamp brings down to 2147483647.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void AbstractGraphics::clipRect(int x, int y, int width, int height)
{
    const Rectangle rectangle(x, y, width, height);
    // Without a clip there is nothing to intersect with, so the rectangle itself becomes the clip.
    if (!isClipEnabled()) {
        setClip(rectangle);
        return;
    }
    // Intersecting in user space would take the user bounds of a rotated clip, which are
    // larger than the clip; the panel clip is narrowed directly instead.
    setPanelClip(getPanelClip().getIntersection(transformBounds(getUserToPanelTransform(), rectangle)));
}

void AbstractGraphics::drawImage(Image* image, int x, int y)
{
    // The size is read from the image below, so null has to be turned away first.
    if (image == nullptr) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "Graphics::drawImage: no image.";
        return;
    }
    drawImage(image, x, y, image->getWidth(), image->getHeight());
}

void AbstractGraphics::drawImage(Image* image, int x, int y, int width, int height)
{
    // A negative size draws nothing; a size of zero is still passed on.
    if (width < 0 || height < 0) {
        return;
    }
    drawImage(image, x, y, saturatedSum(x, width), saturatedSum(y, height), 0, 0, width, height);
}

void AbstractGraphics::drawLine(int x1, int y1, int x2, int y2)
{
    drawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
}

void AbstractGraphics::drawOval(int x, int y, int width, int height)
{
    drawArc(x, y, width, height, 0, 360);
}

void AbstractGraphics::drawString(const char* text, int x, int y)
{
    drawString(text, static_cast<float>(x), static_cast<float>(y));
}

void AbstractGraphics::fillOval(int x, int y, int width, int height)
{
    fillArc(x, y, width, height, 0, 360);
}

FontMetrics AbstractGraphics::getFontMetrics() const
{
    // The font is dereferenced here, so getFont must return one.
    return getFontMetrics(*getFont());
}

LineMetrics AbstractGraphics::getLineMetrics() const
{
    return getLineMetrics(*getFont());
}

Rectangle AbstractGraphics::getStringBounds(const char* text) const
{
    return getStringBounds(getFont(), text);
}

bool AbstractGraphics::hitClip(int x, int y, int width, int height) const
{
    return getClipBounds().intersects(Rectangle(x, y, width, height));
}

void AbstractGraphics::setClip(int x, int y, int width, int height)
{
    setClip(Rectangle(x, y, width, height));
}

void AbstractGraphics::translate(int dx, int dy)
{
    translate(static_cast<float>(dx), static_cast<float>(dy));
}

void AbstractGraphics::translate(float dx, float dy)
{
    transform(AffineTransform::getTranslateInstance(dx, dy));
}

void AbstractGraphics::transform(const AffineTransform& t)
{
    // Concatenating makes t act on user coordinates before the transform already in force: under a
    // scale by 2, translate(5, 0) moves the origin by 10.
    AffineTransform m = getTransform();
    m.concatenate(t);
    setTransform(m);
}

AffineTransform AbstractGraphics::getUserToPanelTransform() const
{
    return getUserToPanelTransform(*this);
}

AffineTransform AbstractGraphics::getUserToPanelTransform(const Graphics2d& graphics)
{
    // Takes the device default back out of the current transform: a default scale of 2 and a
    // current scale of 6 leave 3. A default that cannot be inverted counts as identity.
    AffineTransform userToPanel = graphics.getDeviceConfiguration().getDefaultTransform().createInverse();
    userToPanel.concatenate(graphics.getTransform());
    return userToPanel;
}

Rectangle AbstractGraphics::transformBounds(const AffineTransform& transform, const Rectangle& rectangle)
{
    const Point corners[4] = {
        Point(rectangle.x, rectangle.y),
        Point(rectangle.x + rectangle.width, rectangle.y),
        Point(rectangle.x + rectangle.width, rectangle.y + rectangle.height),
        Point(rectangle.x, rectangle.y + rectangle.height),
    };
    Point mapped[4];
    transform.transform(corners, 0, mapped, 0, 4);
    // Starting at the first mapped corner keeps the origin out of the bounds unless the shape
    // reaches it. All four corners are needed: a 10 by 10 square at the origin, turned by 90
    // degrees, spans x from -10 to 0.
    Rectangle bounds(mapped[0].x, mapped[0].y, 0.0, 0.0);
    for (int i = 1; i < 4; ++i) {
        bounds.add(mapped[i].x, mapped[i].y);
    }
    return bounds;
}

} // namespace ui
