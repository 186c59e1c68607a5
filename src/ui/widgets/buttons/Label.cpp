/*
 * Keeps a label's text, icons and alignments, which its delegate, at first a LabelUi, reads to
 * measure and paint. Setters compare before they store, and a change that can be seen goes through
 * changed. No text at all and an empty text are different values.
 */
#include "ui/widgets/buttons/Label.h"

#include <cstring>

#include "ui/graphics/Icon.h"
#include "ui/widgets/buttons/LabelUi.h"
#include "util/Ref.h"

namespace ui {

Label::Label(const char* text)
{
    if (text != nullptr) {
        m_text.emplace(text);
    }
    setUi(util::Ref<LabelUi>::adopt(new LabelUi()).get());
}

// The delegate leaves while the label is still whole.
Label::~Label()
{
    setUi(nullptr);
}

void Label::changed()
{
    // New content can alter the preferred size, so the layout is renewed as well as the picture.
    revalidate();
    repaint();
}

void Label::setIcon(Icon* icon)
{
    if (icon == m_icon.get()) {
        return;
    }
    m_icon.reset(icon);
    // LabelUi shows this icon only while the label is enabled; otherwise the change has no visible
    // effect yet.
    if (isEnabled()) {
        changed();
    }
}

void Label::setDisabledIcon(Icon* icon)
{
    if (icon == m_disabledIcon.get()) {
        return;
    }
    m_disabledIcon.reset(icon);
    // The reverse of setIcon: this icon is the one shown while the label is disabled.
    if (!isEnabled()) {
        changed();
    }
}

void Label::setText(const char* text)
{
    // Equal means no text on both sides or the same characters. A null text never gets to strcmp.
    if (text == nullptr ? !m_text : (m_text && std::strcmp(m_text->c_str(), text) == 0)) {
        return;
    }
    if (text == nullptr) {
        m_text.reset();
    } else {
        // Copied first: the text may lie inside the old one.
        std::string copy(text);
        m_text = std::move(copy);
    }
    changed();
}

void Label::setHorizontalAlignment(HorizontalAlignment alignment)
{
    if (alignment != m_horizontalAlignment) {
        m_horizontalAlignment = alignment;
        changed();
    }
}

void Label::setVerticalAlignment(VerticalAlignment alignment)
{
    if (alignment != m_verticalAlignment) {
        m_verticalAlignment = alignment;
        changed();
    }
}

void Label::setHorizontalTextAlignment(HorizontalAlignment alignment)
{
    if (alignment != m_horizontalTextAlignment) {
        m_horizontalTextAlignment = alignment;
        changed();
    }
}

void Label::setVerticalTextAlignment(VerticalAlignment alignment)
{
    if (alignment != m_verticalTextAlignment) {
        m_verticalTextAlignment = alignment;
        changed();
    }
}

void Label::setIconTextGap(int32_t gap)
{
    if (gap != m_iconTextGap) {
        m_iconTextGap = gap;
        changed();
    }
}

} // namespace ui
