#pragma once

#include <cstdint>

#include "ui/base/HorizontalAlignment.h"
#include "ui/core/ActionListener.h"
#include "ui/widgets/text/TextComponent.h"
#include "util/ListenerList.h"
#include "util/Ref.h"

namespace ui {

class MenuItem;
class PopupMenu;

// A one-line text field: Return posts an action event with the text as command and selects
// the text, the text scrolls horizontally to keep the caret in view, the popup trigger opens
// an edit menu (Cut, Copy, Paste), and a press places the caret (Shift extends the selection,
// a double click selects all). Drawn by ui::TextFieldUi in a ui::TextFieldBorder.
//
// One Return key press (pressed, typed, released) posts one action event. Main thread.
// It listens to its edit menu for itself: the script modules do not see it as a listener.
class TextField : public TextComponent
#ifndef SWIG
    , public ActionListener
#endif
{
public:
    TextField(const char* text, int32_t columns);
    explicit TextField(const char* text);
    TextField();
    ~TextField() override;

    // The field's own menu items: cut, copy or paste; other sources are ignored.
    void actionPerformed(ActionEvent& event) override;
    // Brings the caret into view.
    void setCaretPosition(int32_t position) override;
    // Keeps the scroll offset as far as the new text allows.
    void setText(const char* text) override;
    // Hides the edit menu and lets go of it.
    void removeNotify() override;

    void addActionListener(ActionListener* listener);
    void removeActionListener(ActionListener* listener);
    bool isActionListener(ActionListener* listener) const;
    void postActionEvent();

    int32_t getColumnCount() const { return m_columns; }
    void setColumnCount(int32_t columns) { m_columns = columns; }
    // A tenth of the width of "mmmmmmmmmm" in the field's font; 0 without graphics.
    int32_t getColumnWidth() const;
    // Stored only: drawing and measuring use the text itself.
    char getEchoChar() const { return m_echoChar; }
    void setEchoChar(char c) { m_echoChar = c; }
    bool isEchoCharSet() const { return m_echoChar != 0; }
    HorizontalAlignment getHorizontalAlignment() const { return m_horizontalAlignment; }
    void setHorizontalAlignment(HorizontalAlignment alignment);
    int32_t getScrollOffset() const { return m_scrollOffset; }
    // Limited to 0 and the text's overflow past the field's inner width.
    void setScrollOffset(int32_t offset);

    // The edit menu, for tests and the look; owned by the field.
    PopupMenu* getEditMenu() const { return m_editMenu.get(); }

protected:
    // Selects all on focus gained.
    void processFocusEvent(FocusEvent& event) override;
    void processKeyEvent(KeyEvent& event) override;
    void processMouseEvent(MouseEvent& event) override;
    void processMouseMotionEvent(MouseEvent& event) override;

private:
    // Consumes a Return event; true when it was one.
    bool processReturn(KeyEvent& event);

    util::Ref<PopupMenu> m_editMenu;
    util::Ref<MenuItem> m_copyItem;
    util::Ref<MenuItem> m_cutItem;
    util::Ref<MenuItem> m_pasteItem;
    util::ListenerList<ActionListener> m_actionListeners;
    HorizontalAlignment m_horizontalAlignment = ALIGN_HORIZONTAL_LEFT;
    int32_t m_columns;
    int32_t m_scrollOffset = 0;
    char m_echoChar = 0;
    // A pressed Return posted; its typed twin posts nothing.
    bool m_returnPosted = false;
};

} // namespace ui
