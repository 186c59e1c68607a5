/*
 * Holds one line of Latin-1 text, a caret and a selection, and edits them from keys and the
 * clipboard. Typing, deleting, cutting and pasting all go through replaceRange(), which builds the
 * new text, passes it to setText() and then places the caret. m_dot is the caret and m_mark the
 * other end of the selection; equal values mean that nothing is selected. One byte is one
 * character, so positions are byte offsets from 0 to length(). The clipboard holds UTF-8, and
 * paste() and copy() convert.
 */
#include "ui/widgets/text/TextComponent.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TextTheme.h"
#include "ui/core/Event.h"
#include "ui/core/KeyEvent.h"
#include "ui/core/NativeRoot.h"
#include "ui/core/Utilities.h"
#include "ui/platform/Clipboard.h"
#include "util/Log.h"
#include "util/MallocText.h"
#include "util/text.h"

namespace ui {

namespace {

// A new copy of at most `limit` bytes of the text (null counts as empty).
char* copyText(const char* text, size_t limit)
{
    // Reading stops at the limit, so a part of a longer text can be copied without a terminator at
    // its end. The result comes from malloc and belongs to the caller; it is null when memory runs
    // out.
    const size_t length = text != nullptr ? strnlen(text, limit) : 0;
    auto* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy != nullptr) {
        if (length > 0) {
            std::memcpy(copy, text, length);
        }
        copy[length] = '\0';
    }
    return copy;
}

// A byte that typing and pasting may insert: printable ASCII and printable Latin-1, without
// 255 (the toolkit's undefined character).
bool isInsertable(unsigned code) { return (code >= 32 && code <= 126) || (code >= 160 && code <= 254); }

// The clipboard's UTF-8 as Latin-1: up to the first line break, control characters dropped,
// characters beyond Latin-1 and invalid sequences as "?". At most `room` bytes.
std::string latin1FromUtf8(const char* utf8, size_t room, bool& cut)
{
    std::string result;
    cut = false;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s != 0 && *s != '\r' && *s != '\n') {
        unsigned code = *s;
        size_t extra = 0;
        // The lead byte tells how many bytes follow and which of its bits belong to the character.
        // Bytes 0x80 to 0xc1 and those above 0xf4 start nothing and keep extra at 0, which makes
        // them invalid below.
        if (code >= 0xf0 && code <= 0xf4) {
            extra = 3;
            code &= 0x07;
        } else if (code >= 0xe0) {
            extra = code <= 0xef ? 2 : 0;
            code &= 0x0f;
        } else if (code >= 0xc2) {
            extra = 1;
            code &= 0x1f;
        }
        bool valid = *s < 0x80 || extra > 0;
        size_t used = 1;
        for (size_t i = 1; valid && i <= extra; ++i) {
            // A terminating zero fails this test too, so a sequence broken off at the end is not
            // read past.
            if ((s[i] & 0xc0) != 0x80) {
                valid = false;
                break;
            }
            // Each following byte adds six bits: c3 a9 gives (3 << 6) | 0x29 = 0xe9.
            code = (code << 6) | (s[i] & 0x3f);
            used = i + 1;
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid as well.
        if (valid && extra == 2 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff))) {
            valid = false;
        }
        if (valid && extra == 3 && (code < 0x10000 || code > 0x10ffff)) {
            valid = false;
        }
        // After a broken sequence only the bytes that fitted are skipped: e2 82 41 gives one "?"
        // and then "A".
        s += valid ? extra + 1 : used;
        if (valid && code < 256 && !isInsertable(code)) {
            continue;
        }
        // Checked only for a character that would be stored, so dropped ones at the end do not
        // report a cut.
        if (result.size() >= room) {
            cut = true;
            break;
        }
        result.push_back(valid && code < 256 ? static_cast<char>(code) : '?');
    }
    return result;
}

// Latin-1 bytes as UTF-8, for the clipboard.
std::string utf8FromLatin1(const char* text)
{
    std::string result;
    for (const auto* s = reinterpret_cast<const unsigned char*>(text); *s != 0; ++s) {
        if (*s < 0x80) {
            result.push_back(static_cast<char>(*s));
        } else {
            // The top two bits go into the lead byte and the other six into the next: 0xe9 becomes
            // c3 a9.
            result.push_back(static_cast<char>(0xc0 | (*s >> 6)));
            result.push_back(static_cast<char>(0x80 | (*s & 0x3f)));
        }
    }
    return result;
}

} // namespace

TextComponent::TextComponent(const char* text)
    : m_text(copyText(text, MAX_TEXT_LENGTH)), m_caretColor(textThemeColor(TEXT_THEME_CARET))
{
    // If the copy fails, an empty text of one byte is tried instead, since the other methods read
    // m_text without a null check.
    if (m_text == nullptr) {
        m_text.reset(copyText(nullptr, 0));
    }
    setFocusable(true);
}

TextComponent::~TextComponent() = default;

int32_t TextComponent::length() const { return static_cast<int32_t>(std::strlen(m_text.get())); }

// Brings a position into the range from 0 to length(), so callers may pass m_dot - 1 or m_dot + 1
// at either end.
int32_t TextComponent::clamp(int32_t position) const { return std::clamp(position, 0, length()); }

// --- text ---

const char* TextComponent::getText() const { return m_text.get(); }

void TextComponent::setText(const char* text)
{
    const char* wanted = text != nullptr ? text : "";
    if (std::strlen(wanted) > static_cast<size_t>(MAX_TEXT_LENGTH)) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "TextComponent::setText: text cut to " << MAX_TEXT_LENGTH << " bytes.";
    }
    // Copied before m_text is replaced, because the argument may point into the current text. The
    // comparison comes after the cut, so an overlong text that cuts to the present one changes
    // nothing.
    util::MallocText copy(copyText(wanted, MAX_TEXT_LENGTH));
    if (copy == nullptr || std::strcmp(copy.get(), m_text.get()) == 0) {
        return;
    }
    m_text = std::move(copy);
    setCaretPosition(0);
    // Needed beside the call above, which returns without repainting when the caret is already at
    // 0.
    repaint();
}

// The caller gives the caret's place in the new text. It has to be set after setText(), which puts
// it at 0, and it is set even if the text came out the same.
void TextComponent::replaceRange(int32_t start, int32_t end, const char* replacement, int32_t caret)
{
    const util::MallocText text(util::replace(m_text.get(), start, end - start, replacement));
    if (text == nullptr) {
        return;
    }
    setText(text.get());
    setCaretPosition(caret);
}

// --- caret and selection ---

int32_t TextComponent::getCaretPosition() const { return m_dot; }

void TextComponent::setCaretPosition(int32_t position)
{
    const int32_t p = clamp(position);
    if (p == m_dot && p == m_mark) {
        return;
    }
    m_dot = p;
    m_mark = p;
    repaint();
}

// Moves the caret and leaves m_mark behind, which extends or shrinks the selection;
// setCaretPosition() moves both and so clears it.
void TextComponent::moveCaretPosition(int32_t position)
{
    const int32_t p = clamp(position);
    if (p == m_dot) {
        return;
    }
    m_dot = p;
    repaint();
}

int32_t TextComponent::getSelectionStart() const { return std::min(m_dot, m_mark); }

int32_t TextComponent::getSelectionEnd() const { return std::max(m_dot, m_mark); }

bool TextComponent::hasSelection() const { return m_dot != m_mark; }

// The lower end takes the start; the upper end keeps the old end unless the start passed it,
// so a selection moved to the right does not keep its old start.
void TextComponent::setSelectionStart(int32_t start)
{
    const int32_t p = clamp(start);
    const int32_t oldEnd = getSelectionEnd();
    // With nothing selected the two conditions pick m_mark as lower and m_dot as upper, so the
    // references never name the same field.
    int32_t& lower = m_dot < m_mark ? m_dot : m_mark;
    int32_t& upper = m_dot < m_mark ? m_mark : m_dot;
    if (p == lower) {
        return;
    }
    lower = p;
    // From a selection of 2 to 5, a start of 3 gives 3 to 5, and a start of 8 gives 8 to 8.
    upper = std::max(p, oldEnd);
    repaint();
}

void TextComponent::setSelectionEnd(int32_t end)
{
    int32_t& upper = m_dot < m_mark ? m_mark : m_dot;
    // An end before the start stops at the start, leaving an empty selection instead of swapping
    // the ends.
    const int32_t p = std::max(getSelectionStart(), std::min(end, length()));
    if (p == upper) {
        return;
    }
    upper = p;
    repaint();
}

void TextComponent::select(int32_t start, int32_t end)
{
    // The start goes first because the end is limited by it: from 2 to 5, select(6, 9) passes
    // through 6 to 6 and reaches 6 to 9.
    setSelectionStart(start);
    setSelectionEnd(end);
}

void TextComponent::selectAll() { select(0, length()); }

// The caller owns the result and releases it with free(), as copy() does through MallocText.
// Without a selection it is an empty string.
char* TextComponent::getSelectedText() const
{
    const int32_t start = getSelectionStart();
    char* text = copyText(m_text.get() + start, static_cast<size_t>(getSelectionEnd() - start));
    return text != nullptr ? text : copyText(nullptr, 0);
}

// --- caret colour ---

Color TextComponent::getCaretColor() const { return m_caretColor; }

void TextComponent::setCaretColor(const Color& color)
{
    if (color == m_caretColor) {
        return;
    }
    m_caretColor = color;
    repaint();
}

// --- clipboard ---

void TextComponent::copy()
{
    const util::MallocText selected(getSelectedText());
    Clipboard::setText(selected != nullptr ? utf8FromLatin1(selected.get()).c_str() : "");
}

void TextComponent::cut()
{
    // The copy has to be taken before the selection is deleted.
    copy();
    if (hasSelection()) {
        const int32_t start = getSelectionStart();
        replaceRange(start, getSelectionEnd(), "", start);
    }
}

void TextComponent::paste()
{
    const NativeRoot* root = Utilities::getNativePanel(*this);
    const util::MallocText clipboard(Clipboard::getText(root != nullptr ? root->getMemoryBudget() : nullptr));
    if (clipboard == nullptr) {
        return;
    }
    const int32_t start = getSelectionStart();
    const int32_t end = getSelectionEnd();
    // The selected bytes are replaced, so they count as free: with 10 bytes of text and 4
    // selected, the room is the maximum less 6.
    const auto room = static_cast<size_t>(MAX_TEXT_LENGTH - (length() - (end - start)));
    bool cut = false;
    const std::string pasted = latin1FromUtf8(clipboard.get(), room, cut);
    if (cut) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "TextComponent::paste: pasted text cut to " << pasted.size()
                                          << " bytes (the text holds at most " << MAX_TEXT_LENGTH << ").";
    }
    // A paste that yields no characters still deletes a selection; only with nothing selected is
    // there nothing to do.
    if (pasted.empty() && start == end) {
        return;
    }
    replaceRange(start, end, pasted.c_str(), start + static_cast<int32_t>(pasted.size()));
}

// --- keyboard ---

bool TextComponent::deleteAtCaret(bool before)
{
    if (hasSelection()) {
        const int32_t start = getSelectionStart();
        replaceRange(start, getSelectionEnd(), "", start);
        return true;
    }
    if (before ? m_dot == 0 : m_dot >= length()) {
        return false;
    }
    const int32_t at = before ? m_dot - 1 : m_dot;
    replaceRange(at, at + 1, "", at);
    return true;
}

void TextComponent::typeCharacter(char c)
{
    const int32_t start = getSelectionStart();
    const int32_t end = getSelectionEnd();
    // A full text still accepts a character typed over a selection, as that frees at least one
    // byte.
    if (length() - (end - start) >= MAX_TEXT_LENGTH) {
        UTIL_LOG(util::LOG_LEVEL_WARNING) << "TextComponent: the text is full (" << MAX_TEXT_LENGTH << " bytes).";
        return;
    }
    const char typed[2] = {c, '\0'};
    replaceRange(start, end, typed, start + 1);
}

// Characters arrive as typed events, while shortcuts, deletion and the arrow keys act on pressed
// events. An event not used here stays unconsumed.
void TextComponent::processKeyEvent(KeyEvent& event)
{
    const uint32_t id = event.getId();
    if (id == KEY_EVENT_TYPE_TYPED) {
        // Control characters and the undefined character are never inserted.
        if (isInsertable(static_cast<unsigned char>(event.getKeyChar()))) {
            event.consume();
            typeCharacter(event.getKeyChar());
        }
        return;
    }
    if (id != KEY_EVENT_TYPE_PRESSED) {
        return;
    }
    if (event.isCopy()) {
        event.consume();
        copy();
        return;
    }
    if (event.isCut()) {
        event.consume();
        cut();
        return;
    }
    if (event.isPaste()) {
        event.consume();
        paste();
        return;
    }
    const int32_t code = event.getKeyCode();
    if (code == KeyEvent::KEY_BACKSPACE || code == KeyEvent::KEY_DELETE) {
        // At the edge of the text nothing is deleted, and the key is left for others to handle.
        if (deleteAtCaret(code == KeyEvent::KEY_BACKSPACE)) {
            event.consume();
        }
        return;
    }
    if (code != KeyEvent::KEY_LEFT && code != KeyEvent::KEY_RIGHT) {
        return;
    }
    event.consume();
    const bool left = code == KeyEvent::KEY_LEFT;
    if (event.isShiftDown()) {
        moveCaretPosition(left ? m_dot - 1 : m_dot + 1);
    } else if (hasSelection()) {
        // Without shift, an arrow first collapses the selection to its end on that side: 2 to 5
        // goes to 2 on left and to 5 on right.
        setCaretPosition(left ? getSelectionStart() : getSelectionEnd());
    } else {
        setCaretPosition(left ? m_dot - 1 : m_dot + 1);
    }
}

} // namespace ui
