#pragma once

#include <cstdint>

#include "ui/core/Component.h"
#include "ui/graphics/Color.h"
#include "util/MallocText.h"

namespace ui {

// Editable single-byte text with a caret (the dot), a mark, clipboard commands and keyboard
// editing. Positions are byte indexes from 0 to the length; the selection runs from
// min(dot, mark) to max(dot, mark).
//
// The text is Latin-1: typed characters and pasted text are single bytes. Text from the
// clipboard is UTF-8 and is converted on paste (characters beyond Latin-1 and invalid
// sequences become "?", control characters are dropped); copied text is converted back to
// UTF-8. The font draws the codes 0 to 127 only, so bytes above 127 take no room on screen.
//
// The text never grows past MAX_TEXT_LENGTH bytes: longer text is cut there with a warning.
// Main thread only.
class TextComponent : public Component {
public:
    static constexpr int32_t MAX_TEXT_LENGTH = 4096;

    // Null counts as empty. The component is focusable.
    explicit TextComponent(const char* text = nullptr);
    ~TextComponent() override;

    // The selection (empty text without one) goes to the clipboard.
    virtual void copy();
    // Copy, then the selection is deleted.
    virtual void cut();
    virtual Color getCaretColor() const;
    virtual int32_t getCaretPosition() const;
    // A new copy of the selected bytes that the caller frees with std::free; never null.
    virtual char* getSelectedText() const;
    virtual int32_t getSelectionEnd() const;
    virtual int32_t getSelectionStart() const;
    // The component's own text, valid until the next change.
    virtual const char* getText() const;
    virtual bool hasSelection() const;
    // Moves the dot only (clamped); the selection grows or shrinks from the mark.
    virtual void moveCaretPosition(int32_t position);
    // The clipboard's text up to its first line break replaces the selection.
    virtual void paste();
    virtual void select(int32_t start, int32_t end);
    virtual void selectAll();
    virtual void setCaretColor(const Color& color);
    // Dot and mark both take the position, clamped to the text.
    virtual void setCaretPosition(int32_t position);
    virtual void setSelectionEnd(int32_t end);
    virtual void setSelectionStart(int32_t start);
    // Null counts as empty; a new text puts the caret at 0.
    virtual void setText(const char* text);

protected:
    // Typing, Backspace, Delete, Left and Right (with Shift to select), and Command with C, X, V.
    void processKeyEvent(KeyEvent& event) override;

private:
    int32_t length() const;
    int32_t clamp(int32_t position) const;
    // Replaces the bytes from start to end and puts the caret at `caret`.
    void replaceRange(int32_t start, int32_t end, const char* replacement, int32_t caret);
    // The selection, or the byte before (Backspace) or at (Delete) the caret, is deleted;
    // false when there is nothing to delete.
    bool deleteAtCaret(bool before);
    void typeCharacter(char c);

    util::MallocText m_text;
    Color m_caretColor;
    int32_t m_dot = 0;
    int32_t m_mark = 0;
};

} // namespace ui
