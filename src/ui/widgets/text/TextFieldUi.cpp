/*
 * Measures and paints text fields and blinks their caret. Geometry rests on the widths of the
 * text's leading bytes: getViewPosition combines them with alignment, insets, padding and scroll
 * offset, and getModelPosition reverses that for the mouse. One delegate can serve several fields,
 * which installUi records in m_fields; a single repeating timer repaints the focused ones and
 * flips the m_caretOn flag they share.
 */
#include "ui/widgets/text/TextFieldUi.h"

#include <algorithm>
#include <string>

#include "TextTheme.h"
#include "ui/graphics/Graphics.h"
#include "ui/platform/Timer.h"
#include "ui/widgets/text/TextField.h"
#include "util/Ref.h"

namespace ui {

namespace {

constexpr int32_t PADDING = 2;
constexpr double BLINK_INTERVAL = 0.5;

// Widths of the text's leading bytes, measured with the field's graphics and font.
class TextMeasure {
public:
    explicit TextMeasure(const TextField& field)
        : m_graphics(field.getGraphics()), m_font(field.getFont()), m_text(field.getText())
    {
    }

    bool canMeasure() const { return m_graphics != nullptr; }
    int32_t length() const { return static_cast<int32_t>(m_text.size()); }

    // The width of the first min(count, length) bytes; 0 without graphics.
    int32_t prefix(int32_t count) const
    {
        if (m_graphics == nullptr || count <= 0) {
            return 0;
        }
        const std::string part = m_text.substr(0, static_cast<size_t>(std::min(count, length())));
        // Each prefix is measured whole and truncated once, so rounding errors don't add up along
        // the text.
        return static_cast<int32_t>(m_graphics->getStringBounds(m_font, part.c_str()).width);
    }

private:
    const Graphics* m_graphics;
    Font* m_font;
    std::string m_text;
};

} // namespace

TextFieldUi::TextFieldUi() : m_task(util::Ref<RepaintTask>::adopt(new RepaintTask(this)))
{
    m_blinkTimer = Timer::create(m_task.get(), 0.0, BLINK_INTERVAL, true);
}

TextFieldUi::~TextFieldUi()
{
    // The task points back to this delegate without owning it. Detaching clears the way for a late
    // run, which then finds no delegate and does nothing.
    m_task->detach();
    if (m_blinkTimer != nullptr) {
        m_blinkTimer->cancel();
        delete m_blinkTimer;
    }
}

void TextFieldUi::RepaintTask::run()
{
    if (m_ui != nullptr) {
        m_ui->blink();
    }
}

void TextFieldUi::blink()
{
    const util::Ref<TextFieldUi> keepSelf(this);
    // A repaint never changes the set, but a copy keeps the loop safe if it ever did.
    const std::vector<Component*> fields = m_fields;
    for (Component* field : fields) {
        if (field->hasFocus()) {
            field->repaint();
        }
    }
    // The phase flips even when no field has the focus.
    m_caretOn = !m_caretOn;
}

void TextFieldUi::installUi(Component& component)
{
    component.setBackgroundColor(textThemeColor(TEXT_THEME_BACKGROUND));
    // A second entry would repaint the field twice per blink. The list holds plain pointers, so a
    // component must be uninstalled before it is destroyed.
    if (std::find(m_fields.begin(), m_fields.end(), &component) == m_fields.end()) {
        m_fields.push_back(&component);
    }
}

void TextFieldUi::uninstallUi(Component& component)
{
    m_fields.erase(std::remove(m_fields.begin(), m_fields.end(), &component), m_fields.end());
}

Dimension TextFieldUi::getPreferredSize(Component& component)
{
    const Insets insets = component.getInsets();
    const auto* field = dynamic_cast<const TextField*>(&component);
    // Ten columns of 8 with insets of 2 give a preferred width of 84. A negative column count, or
    // a component that isn't a TextField, adds nothing to the insets.
    const int32_t columns = field != nullptr ? std::max(0, field->getColumnCount()) * field->getColumnWidth() : 0;
    const Font* font = component.getFont();
    const int32_t height = font != nullptr ? component.getFontMetrics(*font).getHeight() : 0;
    return Dimension(insets.left + columns + insets.right, insets.top + insets.bottom + height);
}

Dimension TextFieldUi::getMinimumSize(Component& component)
{
    const Insets insets = component.getInsets();
    return Dimension(insets.left + insets.right, insets.top + insets.bottom);
}

Dimension TextFieldUi::getMaximumSize(Component&) { return Dimension(Dimension::MAX_WIDTH, Dimension::MAX_HEIGHT); }

Dimension TextFieldUi::getPaddingSize() const { return Dimension(PADDING, 0); }

// An index below 0 or past the end counts as the nearest end of the text. With a width of 200,
// insets and padding of 2, text 50 wide, 30 of it before the index and no scroll, the result is 34
// for left, 105 for center and 176 for right.
int32_t TextFieldUi::getViewPosition(TextField& field, int32_t index)
{
    const TextMeasure measure(field);
    const Insets insets = field.getInsets();
    const int32_t w = field.getWidth();
    const int32_t s = field.getScrollOffset();
    const int32_t whole = measure.prefix(measure.length());
    const int32_t part = measure.prefix(index);
    switch (field.getHorizontalAlignment()) {
    case ALIGN_HORIZONTAL_CENTER: {
        // Text wider than the field gets no gap, so it is laid out as if left-aligned and its
        // start stays reachable by scrolling.
        const int32_t gap = std::max(0, w - insets.left - insets.right - 2 * PADDING - whole) / 2;
        return insets.left + PADDING + part + gap - s;
    }
    case ALIGN_HORIZONTAL_RIGHT:
        return w - insets.right - PADDING - whole + part + s;
    default:
        return insets.left + PADDING + part - s;
    }
}

int32_t TextFieldUi::getModelPosition(TextField& field, int32_t x)
{
    const TextMeasure measure(field);
    if (!measure.canMeasure()) {
        return 0;
    }
    // Taking off the position of index 0 removes alignment and scroll, which leaves a distance
    // from the start of the text.
    const int32_t u = x - getViewPosition(field, 0);
    // The first byte that ends past u; widths grow with the count, so a binary search finds it.
    int32_t low = 0;
    int32_t high = measure.length();
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (u < measure.prefix(mid + 1)) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    // The search ran off the end: x is past the text, or the text is empty.
    if (low >= measure.length()) {
        return measure.length();
    }
    const int32_t before = measure.prefix(low);
    const int32_t after = measure.prefix(low + 1);
    // Picks the nearer edge of the byte found. If it spans 20 to 28, u = 23 gives the index before
    // it and u = 25 the one after. A negative u ends at index 0.
    return u - before > (after - before) / 2 ? low + 1 : low;
}

void TextFieldUi::paint(Graphics& g, Component& component)
{
    auto* field = dynamic_cast<TextField*>(&component);
    if (field == nullptr) {
        return;
    }
    const Insets insets = component.getInsets();
    const int32_t w = component.getWidth();
    const int32_t h = component.getHeight() - insets.top - insets.bottom;
    // 1. The clip.
    g.clipRect(insets.left, insets.top, w - insets.left - insets.right, h);
    // 2. The selection or the caret.
    if (component.hasFocus()) {
        // Drawn before the text so that the glyphs stay on top. A selection replaces the caret,
        // and without the focus neither appears.
        if (field->hasSelection()) {
            const int32_t x1 = getViewPosition(*field, field->getSelectionStart());
            const int32_t x2 = getViewPosition(*field, field->getSelectionEnd());
            g.setColor(textThemeColor(TEXT_THEME_HIGHLIGHT));
            g.fillRect(x1, insets.top, x2 - x1, h);
        } else if (m_caretOn) {
            const int32_t q = getViewPosition(*field, field->getCaretPosition());
            // The graphics object outlives this call, so its smoothing setting is put back after
            // the caret line.
            const bool smoothing = g.isLineSmoothingEnabled();
            g.setLineSmoothingEnabled(false);
            g.setColor(field->getCaretColor());
            g.drawLine(q, insets.top + 1, q, insets.top + h - 1);
            g.setLineSmoothingEnabled(smoothing);
        }
    }
    // 3. The text.
    const char* text = field->getText();
    if (text == nullptr) {
        return;
    }
    const int32_t textHeight = static_cast<int32_t>(g.getStringBounds(text).height);
    g.setColor(component.isEnabled() ? component.getForegroundColor() : textThemeColor(TEXT_THEME_TEXT_DISABLED));
    // Drawing starts at index 0 even when scrolled, and the clip cuts off what lies outside.
    // Vertically the text is centered: a height of 20 and text of 14 leave 3 above it.
    g.drawString(text, getViewPosition(*field, 0), insets.top + (h - textHeight) / 2);
}

} // namespace ui
